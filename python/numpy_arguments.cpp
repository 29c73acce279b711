#include "python/numpy_arguments.h"

#include <string>

namespace py = pybind11;

namespace fdravel_py {

void RequireRealArgument(py::handle value, const char* name) {
    const auto refuse = [&](const std::string& what) {
        throw py::type_error(std::string(name) + " must be a real number or an array of real numbers, not " + what);
    };
    PyObject* v = value.ptr();
    if (PyBool_Check(v)) refuse("bool");
    if (PyLong_Check(v)) {
        PyLong_AsDouble(v);
        if (PyErr_Occurred()) {
            PyErr_Clear();
            PyErr_SetString(PyExc_OverflowError,
                            (std::string(name) + " is an int too large to be a float (beyond about 1.8e308 in magnitude)")
                                .c_str());
            throw py::error_already_set();
        }
        return;
    }
    if (PyFloat_Check(v)) return;
    if (v == Py_None) refuse("None");
    if (PyUnicode_Check(v)) refuse("str");
    if (PyBytes_Check(v) || PyByteArray_Check(v)) refuse("bytes");
    if (PyComplex_Check(v)) refuse("complex");
    // NumPy scalars, arrays and sequences: by the kind of their elements.
    const py::module_ np = py::module_::import("numpy");
    const py::object dtype = np.attr("asarray")(value).attr("dtype");
    const std::string kind = py::str(dtype.attr("kind"));
    if (kind != "i" && kind != "u" && kind != "f") {
        const std::string what = py::isinstance(value, np.attr("ndarray"))   ? "an array of dtype "
                                 : py::isinstance(value, np.attr("generic")) ? "a NumPy "
                                                                             : "a sequence of ";
        refuse(what + std::string(py::str(dtype)));
    }
}

bool IsScalarNumber(py::handle value) {
    if (PyFloat_Check(value.ptr()) || PyLong_Check(value.ptr())) return true;
    return py::isinstance(value, py::module_::import("numpy").attr("number"));
}

std::string NumberRepr(py::handle value) {
    if (PyLong_Check(value.ptr())) return py::str(value);
    return py::str(py::repr(py::float_(py::reinterpret_borrow<py::object>(value))));
}

py::array_t<double> NewArray(const std::vector<py::ssize_t>& shape) { return py::array_t<double>(shape); }

std::vector<py::array_t<double>> NewArrays(std::size_t count, const std::vector<py::ssize_t>& shape) {
    std::vector<py::ssize_t> blockShape{static_cast<py::ssize_t>(count)};
    blockShape.insert(blockShape.end(), shape.begin(), shape.end());
    const py::array_t<double> block(blockShape);
    std::vector<py::array_t<double>> arrays;
    for (std::size_t k = 0; k < count; ++k) {
        // block[k, ...]: a view also where shape is () and block[k] would be a scalar.
        arrays.push_back(block[py::make_tuple(k, py::ellipsis())].cast<py::array_t<double>>());
    }
    return arrays;
}

std::vector<py::array_t<std::uint8_t>> NewCodeArrays(std::size_t count, const std::vector<py::ssize_t>& shape) {
    std::vector<py::ssize_t> blockShape{static_cast<py::ssize_t>(count)};
    blockShape.insert(blockShape.end(), shape.begin(), shape.end());
    const py::array_t<std::uint8_t> block(blockShape);
    std::vector<py::array_t<std::uint8_t>> arrays;
    for (std::size_t k = 0; k < count; ++k) {
        arrays.push_back(block[py::make_tuple(k, py::ellipsis())].cast<py::array_t<std::uint8_t>>());
    }
    return arrays;
}

}  // namespace fdravel_py
