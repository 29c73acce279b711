// What is computed once for each equation of the registry and then only read:
// its superancillary table, its critical point, its saturation guess curve.
// One slot per registry entry (Equation::id), filled on first use; after that
// a read is one acquire load, with no lock. An unregistered equation has no
// slot: the caller computes for it each time.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>

#include "fdravel/eos/registry.h"

namespace fdravel::phase {

template <typename T>
class ResolvedOnce {
public:
    // The value for eq, computed by compute() on the first call for eq's
    // entry; nullptr for an unregistered equation.
    template <typename Compute>
    const T* Find(const eos::Equation& eq, Compute&& compute) {
        if (!eq.IsRegistered()) return nullptr;
        Slot& slot = slots_[std::size_t(eq.id)];
        std::call_once(slot.once, [&] { slot.value.emplace(compute()); });
        return &*slot.value;
    }

private:
    struct Slot {
        std::once_flag once;
        std::optional<T> value;
    };
    std::unique_ptr<Slot[]> slots_ = std::make_unique<Slot[]>(eos::Equations().size());
};

}  // namespace fdravel::phase
