#include "python/call_arguments.h"

#include <charconv>
#include <cstring>
#include <cmath>
#include <stdexcept>
#include <string>

#include "python/equation_lookup.h"
#include "python/numpy_arguments.h"

namespace py = pybind11;

namespace fdravel_py {
namespace {

std::string TypeName(py::handle value) { return py::str(py::type::handle_of(value).attr("__name__")); }

[[noreturn]] void RaiseType(const std::string& message) { throw py::type_error(message); }

bool IsNumpyInteger(py::handle value) {
    return py::isinstance(value, py::module_::import("numpy").attr("integer"));
}
bool IsNumpyBool(py::handle value) { return py::isinstance(value, py::module_::import("numpy").attr("bool_")); }

std::string RequireText(py::handle value, const Parameter& p, const char* what) {
    if (!PyUnicode_Check(value.ptr())) RaiseType(std::string(p.name) + " must be " + what + ", not " + TypeName(value));
    return py::cast<std::string>(value);
}

std::int64_t ConvertCount(py::handle value, const Parameter& p) {
    if (PyBool_Check(value.ptr()) || !(PyLong_Check(value.ptr()) || IsNumpyInteger(value))) {
        RaiseType(std::string(p.name) + " must be an int, not " + TypeName(value));
    }
    const py::int_ asInt = py::reinterpret_steal<py::int_>(PyNumber_Index(value.ptr()));
    int overflow = 0;
    const long long n = PyLong_AsLongLongAndOverflow(asInt.ptr(), &overflow);
    if (overflow != 0 || n < p.min || n > p.max) {
        throw py::value_error(std::string(p.name) + " = " + std::string(py::str(value)) +
                              " is not a whole number from " + std::to_string(p.min) + " to " +
                              std::to_string(p.max));
    }
    return n;
}

bool ConvertFlag(py::handle value, const Parameter& p) {
    if (PyBool_Check(value.ptr())) return value.ptr() == Py_True;
    if (IsNumpyBool(value)) return py::cast<bool>(value);
    RaiseType(std::string(p.name) + " must be True or False, not " + TypeName(value));
}

double ConvertReal(py::handle value, const Parameter& p) {
    RequireRealArgument(value, p.name);
    if (!IsScalarNumber(value)) RaiseType(std::string(p.name) + " must be a single real number, not an array");
    return py::cast<double>(value);
}

std::string ConvertPath(py::handle value, const Parameter& p) {
    if (PyUnicode_Check(value.ptr())) return py::cast<std::string>(value);
    const py::object os = py::module_::import("os");
    if (py::isinstance(value, os.attr("PathLike"))) {
        const py::object path = os.attr("fspath")(value);
        if (PyUnicode_Check(path.ptr())) return py::cast<std::string>(path);
    }
    RaiseType(std::string(p.name) + " must be a str or os.PathLike naming a file, not " + TypeName(value));
}

std::string ConvertFieldText(py::handle value, const Parameter& p) {
    if (PyUnicode_Check(value.ptr())) return py::cast<std::string>(value);
    RequireRealArgument(value, p.name);
    if (!IsScalarNumber(value)) RaiseType(std::string(p.name) + " must be a text or a single real number");
    // The shortest text that reads back as the number.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, py::cast<double>(value));
    return std::string(buffer, result.ptr);
}

Arguments::Value Convert(py::handle value, const Parameter& p) {
    const bool noneAllowed = p.defaultLiteral && std::string_view(p.defaultLiteral) == "None";
    if (value.is_none() && noneAllowed) return std::monostate{};
    switch (p.kind) {
        case Kind::kEquation: return &EquationByName(RequireText(value, p, "a str naming an equation"));
        case Kind::kEquationList: return EquationListByNames(RequireText(value, p, "a str of equation names"));
        case Kind::kReals: RequireRealArgument(value, p.name); return py::reinterpret_borrow<py::object>(value);
        case Kind::kReal: return ConvertReal(value, p);
        case Kind::kCount: return ConvertCount(value, p);
        case Kind::kFlag: return ConvertFlag(value, p);
        case Kind::kText: return RequireText(value, p, "a str");
        case Kind::kPath: return ConvertPath(value, p);
        case Kind::kFieldText: return ConvertFieldText(value, p);
    }
    return std::monostate{};
}

std::string Signature(const char* name, const std::vector<Parameter>& parameters) {
    std::string s = std::string(name) + "(";
    bool first = true, starred = false;
    for (const Parameter& p : parameters) {
        if (!first) s += ", ";
        first = false;
        if (p.keywordOnly && !starred) {
            s += "*, ";
            starred = true;
        }
        s += p.name;
        if (p.defaultLiteral) {
            s += '=';
            s += p.defaultLiteral;
        }
    }
    return s + ")";
}

// Binds args and kwargs to the parameters as Python would, then converts
// each in the order of the parameters.
Arguments Bind(const char* function, const std::vector<Parameter>& parameters, const std::vector<py::object>& defaults,
               const py::args& args, const py::kwargs& kwargs) {
    const std::string f = std::string(function) + "()";
    std::vector<py::handle> bound(parameters.size());
    std::size_t positional = 0;
    while (positional < parameters.size() && !parameters[positional].keywordOnly) ++positional;
    if (args.size() > positional) {
        RaiseType(f + " takes at most " + std::to_string(positional) + " positional arguments (" +
                  std::to_string(args.size()) + " given)");
    }
    for (std::size_t i = 0; i < args.size(); ++i) bound[i] = args[i];
    for (const auto& [key, value] : kwargs) {
        const std::string name = py::cast<std::string>(key);
        std::size_t i = 0;
        while (i < parameters.size() && name != parameters[i].name) ++i;
        if (i == parameters.size()) RaiseType(f + " got an unexpected keyword argument '" + name + "'");
        if (bound[i]) RaiseType(f + " got multiple values for argument '" + name + "'");
        bound[i] = value;
    }
    Arguments out;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const Parameter& p = parameters[i];
        if (!bound[i]) {
            if (!p.defaultLiteral) RaiseType(f + " missing required argument '" + p.name + "'");
            bound[i] = defaults[i];
        }
        out.Set(p.name, Convert(bound[i], p));
    }
    return out;
}

}  // namespace

void Arguments::Set(const char* name, Value value) { values_.emplace_back(name, std::move(value)); }

const Arguments::Value& Arguments::Get(const char* name) const {
    for (const auto& [key, value] : values_) {
        if (std::strcmp(key, name) == 0) return value;
    }
    throw std::logic_error(std::string("no parameter ") + name);
}

const fdravel::eos::Equation& Arguments::Equation(const char* name) const {
    return *std::get<const fdravel::eos::Equation*>(Get(name));
}

const std::vector<const fdravel::eos::Equation*>& Arguments::Equations(const char* name) const {
    static const std::vector<const fdravel::eos::Equation*> all = [] {
        std::vector<const fdravel::eos::Equation*> v;
        for (const fdravel::eos::Equation& e : fdravel::eos::Equations()) v.push_back(&e);
        return v;
    }();
    const Value& v = Get(name);
    if (std::holds_alternative<std::monostate>(v)) return all;
    return std::get<std::vector<const fdravel::eos::Equation*>>(v);
}

py::handle Arguments::Reals(const char* name) const { return std::get<py::object>(Get(name)); }

std::optional<double> Arguments::Real(const char* name) const {
    const Value& v = Get(name);
    if (std::holds_alternative<std::monostate>(v)) return std::nullopt;
    return std::get<double>(v);
}

std::int64_t Arguments::Count(const char* name) const { return std::get<std::int64_t>(Get(name)); }

bool Arguments::Flag(const char* name) const { return std::get<bool>(Get(name)); }

std::optional<std::string> Arguments::Text(const char* name) const {
    const Value& v = Get(name);
    if (std::holds_alternative<std::monostate>(v)) return std::nullopt;
    return std::get<std::string>(v);
}

void DefineFunction(py::module_& m, const char* name, std::vector<Parameter> parameters, const char* doc, Body body) {
    // The defaults as Python objects, made once.
    std::vector<py::object> defaults;
    const py::object eval = py::module_::import("builtins").attr("eval");
    for (const Parameter& p : parameters) defaults.push_back(p.defaultLiteral ? eval(p.defaultLiteral) : py::none());
    // "name(sig)\n--\n\n" makes the signature CPython's __text_signature__.
    const std::string fullDoc = Signature(name, parameters) + "\n--\n\n" + doc;
    m.def(
        name,
        [name, parameters, defaults, body](const py::args& args, const py::kwargs& kwargs) {
            return body(Bind(name, parameters, defaults, args, kwargs));
        },
        fullDoc.c_str());
}

std::vector<Parameter> UnitParameters() {
    return {KeywordOnly("substance", Kind::kText, "None"), KeywordOnly("epsilon_k", Kind::kReal, "None"),
            KeywordOnly("sigma", Kind::kReal, "None"), KeywordOnly("molar_mass", Kind::kReal, "None")};
}

}  // namespace fdravel_py
