// How the module's functions take their numeric arguments: a Python number
// (float, int, NumPy scalar) gives a float result, anything else is read as
// an array of float64 and broadcast against the other arguments by NumPy's
// rules.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace fdravel_py {

// Raises TypeError unless value is a real number (float, int, a NumPy
// integer or floating scalar) or an array or sequence of them: str, bytes,
// None, bool, complex (Python's and NumPy's), datetime64, timedelta64 and
// object arrays are refused. Raises OverflowError for an int outside the
// double range. name is the argument's name in the messages ("T", "rho").
void RequireRealArgument(pybind11::handle value, const char* name);

// A float, an int or a NumPy scalar; not an array, list or 0-d array.
bool IsScalarNumber(pybind11::handle value);

// The number as a message shows it: str(value) for an int, else
// repr(float(value)), so -1 and -1.0 read as they were written.
std::string NumberRepr(pybind11::handle value);

// The arguments as float64 arrays broadcast to one shape
// (numpy.broadcast_arrays: views, no copies of float64 input). Raises
// ValueError if the shapes do not broadcast.
template <std::size_t N>
struct BroadcastArguments {
    std::array<pybind11::array, N> views;
    std::vector<pybind11::ssize_t> shape;
    pybind11::ssize_t size = 0;

    // Calls f(i, x) for every point in C order, i its flat index and x[a] the
    // value of argument a there. Called with the interpreter lock released:
    // every few hundredths of a second it takes the lock for a moment to let
    // Python handle signals, and a handler that raises (Ctrl-C's
    // KeyboardInterrupt) ends the loop with Interrupted.
    template <typename F>
    void ForEachPoint(F&& f) const;
};

// Thrown by ForEachPoint when a signal handler raised; the Python error is
// set. RunWithoutLock turns it into pybind11::error_already_set.
struct Interrupted {};

// Whether a signal handler raised: takes the interpreter lock to ask.
bool SignalRaised();

// Runs loop() with the interpreter lock released; a loop that ended with
// Interrupted raises the handler's exception once the lock is back.
template <typename Loop>
void RunWithoutLock(Loop&& loop) {
    try {
        pybind11::gil_scoped_release unlocked;
        loop();
    } catch (const Interrupted&) {
        throw pybind11::error_already_set();
    }
}
template <std::size_t N>
BroadcastArguments<N> Broadcast(const std::array<pybind11::handle, N>& values);

// An uninitialised C-contiguous float64 array of that shape.
pybind11::array_t<double> NewArray(const std::vector<pybind11::ssize_t>& shape);

// count C-contiguous float64 arrays of that shape, each a view of one block
// (one allocation instead of count).
std::vector<pybind11::array_t<double>> NewArrays(std::size_t count, const std::vector<pybind11::ssize_t>& shape);

// ---------------------------------------------------------------------------

template <std::size_t N>
BroadcastArguments<N> Broadcast(const std::array<pybind11::handle, N>& values) {
    namespace py = pybind11;
    py::module_ np = py::module_::import("numpy");
    py::tuple asArrays(N);
    for (std::size_t a = 0; a < N; ++a) {
        // Native float64, aligned: the same array when it already is.
        asArrays[a] = np.attr("require")(values[a], py::arg("dtype") = "float64", py::arg("requirements") = "A");
    }
    const py::list views = np.attr("broadcast_arrays")(*asArrays);
    BroadcastArguments<N> out;
    for (std::size_t a = 0; a < N; ++a) out.views[a] = py::reinterpret_borrow<py::array>(views[a]);
    out.shape.assign(out.views[0].shape(), out.views[0].shape() + out.views[0].ndim());
    out.size = out.views[0].size();
    return out;
}

template <std::size_t N>
template <typename F>
void BroadcastArguments<N>::ForEachPoint(F&& f) const {
    const std::size_t ndim = shape.size();
    std::array<const char*, N> base;
    for (std::size_t a = 0; a < N; ++a) base[a] = static_cast<const char*>(views[a].data());
    std::array<double, N> x;
    // Signals are looked at after every kCheckEvery points, and only once
    // kInterval has passed: a point may take microseconds (a property set)
    // or milliseconds (a saturation state).
    constexpr pybind11::ssize_t kCheckEvery = 64;
    constexpr auto kInterval = std::chrono::milliseconds(20);
    auto lastCheck = std::chrono::steady_clock::now();
    const auto maybeCheckSignals = [&](pybind11::ssize_t done) {
        if (done % kCheckEvery != 0) return;
        const auto now = std::chrono::steady_clock::now();
        if (now - lastCheck < kInterval) return;
        lastCheck = now;
        if (SignalRaised()) throw Interrupted{};
    };
    if (ndim == 0) {
        for (std::size_t a = 0; a < N; ++a) x[a] = *reinterpret_cast<const double*>(base[a]);
        f(pybind11::ssize_t{0}, x);
        return;
    }
    if (size == 0) return;
    // The last axis in an inner loop, the others counted like digits.
    const pybind11::ssize_t inner = shape[ndim - 1];
    std::array<pybind11::ssize_t, N> innerStride;
    for (std::size_t a = 0; a < N; ++a) innerStride[a] = views[a].strides(ndim - 1);
    std::vector<pybind11::ssize_t> index(ndim - 1, 0);
    pybind11::ssize_t flat = 0;
    for (;;) {
        std::array<const char*, N> p = base;
        for (std::size_t d = 0; d + 1 < ndim; ++d) {
            for (std::size_t a = 0; a < N; ++a) p[a] += index[d] * views[a].strides(d);
        }
        for (pybind11::ssize_t j = 0; j < inner; ++j, ++flat) {
            for (std::size_t a = 0; a < N; ++a) x[a] = *reinterpret_cast<const double*>(p[a] + j * innerStride[a]);
            f(flat, x);
            maybeCheckSignals(flat + 1);
        }
        std::size_t d = ndim - 1;
        while (d > 0 && ++index[d - 1] == shape[d - 1]) index[--d] = 0;
        if (d == 0) return;
    }
}

}  // namespace fdravel_py
