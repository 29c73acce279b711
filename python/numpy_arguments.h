// Numeric arguments: what counts as a real number, and arrays of them
// broadcast against each other by NumPy's rules, masks included.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <cstdint>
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

// The points of a call on N real arguments (each checked by
// RequireRealArgument): either N numbers (single()), or float64 arrays
// broadcast to one shape (numpy.broadcast_arrays: views, no copies of
// float64 input), with the mask of the masked arrays among them: a point is
// masked where any argument's element is.
template <std::size_t N>
class PointInputs {
public:
    explicit PointInputs(const std::array<pybind11::handle, N>& values);

    // Every argument a number: the call gives numbers and raises for a
    // point without a value.
    bool single() const { return single_; }
    // Any argument a masked array: the results are masked arrays.
    bool masked() const { return !mask_.is_none(); }

    const std::vector<pybind11::ssize_t>& shape() const { return shape_; }
    pybind11::ssize_t size() const { return size_; }
    // The combined mask (C-contiguous bool array of the shape), or None.
    const pybind11::object& mask() const { return mask_; }

    // The arguments as the user wrote them, for messages (single() only).
    std::array<std::string, N> Texts() const;
    // The numbers of a single() call.
    const std::array<double, N>& Numbers() const { return numbers_; }

    // Calls f(i, x, masked) for every point in C order, i its flat index and
    // x[a] the value of argument a there. Needs no interpreter lock.
    template <typename F>
    void ForEachPoint(F&& f) const;

private:
    std::array<pybind11::object, N> values_;
    std::array<double, N> numbers_{};
    std::array<pybind11::array, N> views_;
    std::vector<pybind11::ssize_t> shape_;
    pybind11::ssize_t size_ = 1;
    bool single_ = false;
    pybind11::object mask_ = pybind11::none();
    const bool* maskData_ = nullptr;
};

// An uninitialised C-contiguous float64 array of that shape.
pybind11::array_t<double> NewArray(const std::vector<pybind11::ssize_t>& shape);

// count C-contiguous arrays of that shape, each a view of one block (one
// allocation instead of count).
std::vector<pybind11::array_t<double>> NewArrays(std::size_t count, const std::vector<pybind11::ssize_t>& shape);
std::vector<pybind11::array_t<std::uint8_t>> NewCodeArrays(std::size_t count, const std::vector<pybind11::ssize_t>& shape);

// ---------------------------------------------------------------------------

template <std::size_t N>
PointInputs<N>::PointInputs(const std::array<pybind11::handle, N>& values) {
    namespace py = pybind11;
    single_ = true;
    for (std::size_t a = 0; a < N; ++a) {
        values_[a] = py::reinterpret_borrow<py::object>(values[a]);
        single_ = single_ && IsScalarNumber(values[a]);
    }
    if (single_) {
        // Numbers only: no arrays to make.
        for (std::size_t a = 0; a < N; ++a) numbers_[a] = py::cast<double>(values[a]);
        return;
    }
    py::module_ np = py::module_::import("numpy");
    py::tuple asArrays(N);
    py::list masks;
    for (std::size_t a = 0; a < N; ++a) {
        if (py::cast<bool>(np.attr("ma").attr("isMaskedArray")(values[a]))) {
            masks.append(np.attr("ma").attr("getmaskarray")(values[a]));
        }
        // Native float64, aligned, the base class: the same array when it
        // already is one (a masked array's data under the mask is never read).
        asArrays[a] = np.attr("require")(values[a], py::arg("dtype") = "float64", py::arg("requirements") = "A");
        if (py::cast<bool>(np.attr("ma").attr("isMaskedArray")(asArrays[a]))) {
            asArrays[a] = asArrays[a].attr("data");
        }
    }
    const py::list views = np.attr("broadcast_arrays")(*asArrays);
    for (std::size_t a = 0; a < N; ++a) views_[a] = py::reinterpret_borrow<py::array>(views[a]);
    shape_.assign(views_[0].shape(), views_[0].shape() + views_[0].ndim());
    size_ = views_[0].size();
    if (!masks.empty()) {
        py::tuple shape(shape_.size());
        for (std::size_t d = 0; d < shape_.size(); ++d) shape[d] = py::int_(shape_[d]);
        py::object combined = np.attr("zeros")(shape, py::arg("dtype") = "bool");
        for (py::handle m : masks) combined = np.attr("logical_or")(combined, np.attr("broadcast_to")(m, shape));
        mask_ = np.attr("ascontiguousarray")(combined, py::arg("dtype") = "bool");
        maskData_ = static_cast<const bool*>(py::cast<py::array>(mask_).data());
    }
}

template <std::size_t N>
std::array<std::string, N> PointInputs<N>::Texts() const {
    std::array<std::string, N> texts;
    for (std::size_t a = 0; a < N; ++a) texts[a] = NumberRepr(values_[a]);
    return texts;
}

template <std::size_t N>
template <typename F>
void PointInputs<N>::ForEachPoint(F&& f) const {
    const std::size_t ndim = shape_.size();
    std::array<const char*, N> base;
    for (std::size_t a = 0; a < N; ++a) base[a] = static_cast<const char*>(views_[a].data());
    std::array<double, N> x;
    if (ndim == 0) {
        for (std::size_t a = 0; a < N; ++a) x[a] = *reinterpret_cast<const double*>(base[a]);
        f(pybind11::ssize_t{0}, x, maskData_ && maskData_[0]);
        return;
    }
    if (size_ == 0) return;
    // The last axis in an inner loop, the others counted like digits.
    const pybind11::ssize_t inner = shape_[ndim - 1];
    std::array<pybind11::ssize_t, N> innerStride;
    for (std::size_t a = 0; a < N; ++a) innerStride[a] = views_[a].strides(ndim - 1);
    std::vector<pybind11::ssize_t> index(ndim - 1, 0);
    pybind11::ssize_t flat = 0;
    for (;;) {
        std::array<const char*, N> p = base;
        for (std::size_t d = 0; d + 1 < ndim; ++d) {
            for (std::size_t a = 0; a < N; ++a) p[a] += index[d] * views_[a].strides(d);
        }
        for (pybind11::ssize_t j = 0; j < inner; ++j, ++flat) {
            for (std::size_t a = 0; a < N; ++a) x[a] = *reinterpret_cast<const double*>(p[a] + j * innerStride[a]);
            f(flat, x, maskData_ && maskData_[flat]);
        }
        std::size_t d = ndim - 1;
        while (d > 0 && ++index[d - 1] == shape_[d - 1]) index[--d] = 0;
        if (d == 0) return;
    }
}

}  // namespace fdravel_py
