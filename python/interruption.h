// Long calculations run without the interpreter lock and stop at Ctrl-C: the
// one path by which the module's functions run their loops.
//
//   py::dict out = RunInterruptibly([&](Checkpoint& checkpoint) {
//       for (...) { ...compute...; checkpoint(); }
//       return result;
//   });
//
// The lock is released for the work; every call of the checkpoint counts,
// and every kEvery calls, once kInterval has passed since it last looked, it
// takes the lock for a moment and lets Python run its signal handlers. A
// handler that raises (Ctrl-C's KeyboardInterrupt) ends the work with
// Interrupted, and RunInterruptibly raises that Python exception once the
// lock is back.
#pragma once

#include <pybind11/pybind11.h>

#include <chrono>
#include <utility>

namespace fdravel_py {

// Thrown by a Checkpoint when a signal handler raised; the Python error is set.
struct Interrupted {};

class Checkpoint {
public:
    static constexpr long kEvery = 64;
    static constexpr auto kInterval = std::chrono::milliseconds(20);

    // Called with the lock released.
    void operator()() {
        if (++calls_ % kEvery != 0) return;
        Look();
    }
    // Looks now (once kInterval has passed): for work whose steps are slow.
    void Look();

private:
    long calls_ = 0;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

template <typename Work>
auto RunInterruptibly(Work&& work) {
    try {
        pybind11::gil_scoped_release unlocked;
        Checkpoint checkpoint;
        return std::forward<Work>(work)(checkpoint);
    } catch (const Interrupted&) {
        throw pybind11::error_already_set();
    }
}

}  // namespace fdravel_py
