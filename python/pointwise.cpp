#include "python/pointwise.h"

namespace py = pybind11;

namespace fdravel_py {

std::uint8_t CodeOf(const std::vector<std::string_view>& names, std::string_view name) {
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (names[k] == name) return static_cast<std::uint8_t>(k + 1);
    }
    return 0;
}

py::dict ResultsDict(const std::vector<ResultColumn>& columns, const std::vector<py::array_t<double>>& floats,
                     const std::vector<py::array_t<std::uint8_t>>& codes,
                     const std::vector<std::vector<std::string>>& strings, const std::vector<py::ssize_t>& shape,
                     const py::object& mask) {
    const py::module_ np = py::module_::import("numpy");
    py::dict result;
    std::size_t nextFloat = 0, nextCode = 0, nextString = 0;
    for (const ResultColumn& c : columns) {
        py::object value;
        switch (c.type) {
            case ResultColumn::Type::kFloat: value = floats[nextFloat++]; break;
            case ResultColumn::Type::kText: {
                py::list names;
                names.append(py::str(""));
                for (std::string_view n : c.names) names.append(py::str(n.data(), n.size()));
                value = np.attr("asarray")(np.attr("array")(names)[codes[nextCode++]]);
                break;
            }
            case ResultColumn::Type::kBool: value = codes[nextCode++].attr("astype")("bool"); break;
            case ResultColumn::Type::kString: {
                py::list texts;
                for (const std::string& t : strings[nextString++]) texts.append(py::str(t));
                py::tuple dims(shape.size());
                for (std::size_t d = 0; d < shape.size(); ++d) dims[d] = py::int_(shape[d]);
                value = np.attr("array")(texts, py::arg("dtype") = "str").attr("reshape")(dims);
                break;
            }
        }
        if (!mask.is_none()) {
            value = np.attr("ma").attr("masked_array")(value, py::arg("mask") = mask.attr("copy")());
        }
        result[py::str(c.key.data(), c.key.size())] = value;
    }
    return result;
}

py::dict SingleResultsDict(const std::vector<ResultColumn>& columns, const std::vector<double>& floats,
                           const std::vector<std::uint8_t>& codes, const std::vector<std::string>& strings) {
    py::dict result;
    std::size_t nextFloat = 0, nextCode = 0, nextString = 0;
    for (const ResultColumn& c : columns) {
        py::object value;
        switch (c.type) {
            case ResultColumn::Type::kFloat: value = py::float_(floats[nextFloat++]); break;
            case ResultColumn::Type::kText: {
                const std::uint8_t code = codes[nextCode++];
                const std::string_view name = code == 0 ? std::string_view() : c.names.at(code - 1);
                value = py::str(name.data(), name.size());
                break;
            }
            case ResultColumn::Type::kBool: value = py::bool_(codes[nextCode++] != 0); break;
            case ResultColumn::Type::kString: value = py::str(strings[nextString++]); break;
        }
        result[py::str(c.key.data(), c.key.size())] = value;
    }
    return result;
}

}  // namespace fdravel_py
