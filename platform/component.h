// The root of the object model: TObject (what a click handler is handed as
// its sender) and TComponent, a named object that owns the components
// created with it as their owner and frees them with itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

class TComponent : public TObject {
public:
    // Registers with owner (may be null); owner frees this component when it
    // is itself freed. A component freed earlier leaves its owner's list.
    explicit TComponent(TComponent* owner, std::string name = {});
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }

    // The owned component of that name, or null. Names compare exactly.
    TComponent* FindComponent(std::string_view name) const;
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Component(int index) const { return components_.at(static_cast<std::size_t>(index)); }

protected:
    // Frees every owned component, the newest first.
    void DestroyComponents();

private:
    TComponent* owner_;
    std::string name_;
    std::vector<TComponent*> components_;
};
