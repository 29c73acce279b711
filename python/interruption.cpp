#include "python/interruption.h"

namespace fdravel_py {

void Checkpoint::Look() {
    const auto now = std::chrono::steady_clock::now();
    if (now - last_ < kInterval) return;
    last_ = now;
    pybind11::gil_scoped_acquire locked;
    if (PyErr_CheckSignals() != 0) throw Interrupted{};
}

}  // namespace fdravel_py
