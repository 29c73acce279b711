#include "platform/component.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner, std::string name) : owner_(owner), name_(std::move(name)) {
    if (owner_ != nullptr) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
    DestroyComponents();
    if (owner_ != nullptr) {
        auto& siblings = owner_->components_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    for (TComponent* c : components_) {
        if (c->Name() == name) return c;
    }
    return nullptr;
}

void TComponent::DestroyComponents() {
    // Each component removes itself from components_ while it is freed.
    while (!components_.empty()) delete components_.back();
}
