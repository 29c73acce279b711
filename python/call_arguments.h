// The one way every function of the module takes its arguments.
//
// A function is defined by DefineFunction with the list of its parameters,
// each of a kind. The arguments of a call are bound to the parameters as
// Python binds them (by position and by keyword, defaults filled in), then
// each is converted and checked by its kind before the function's body runs:
//
//   kEquation      a str naming an equation of the registry
//   kEquationList  None (every equation) or a str as ljstate's --eos takes it
//   kReals         a real number (float, int, NumPy integer or floating
//                  scalar) or an array or sequence of them, broadcast later
//                  (numpy_arguments.h); a masked array's mask is honoured
//   kReal          one real number; None where the default is None
//   kCount         a whole number (int or NumPy integer, not a bool) within
//                  the parameter's bounds
//   kFlag          True or False (Python's or NumPy's bool)
//   kText          a str; None where the default is None
//   kPath          a str or an os.PathLike naming a file; None where the
//                  default is None
//   kFieldText     a str or one real number (the window's field input)
//
// Anything else raises TypeError naming the parameter ("T must be a real
// number or an array of real numbers, not str"); an int beyond the range of
// a float raises OverflowError, a count outside its bounds ValueError in
// ljstate's words. The signature appears in help() and inspect.signature().
#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "fdravel/eos/registry.h"

namespace fdravel_py {

enum class Kind { kEquation, kEquationList, kReals, kReal, kCount, kFlag, kText, kPath, kFieldText };

struct Parameter {
    const char* name;
    Kind kind;
    // The default as Python writes it ("None", "False", "100"); nullptr for
    // a required parameter.
    const char* defaultLiteral = nullptr;
    bool keywordOnly = false;
    std::int64_t min = 0, max = 0;  // the bounds of a kCount, inclusive
};

// Readable parameter lists.
inline Parameter Required(const char* name, Kind kind) { return {name, kind}; }
inline Parameter WithDefault(const char* name, Kind kind, const char* defaultLiteral) {
    return {name, kind, defaultLiteral};
}
inline Parameter KeywordOnly(const char* name, Kind kind, const char* defaultLiteral) {
    return {name, kind, defaultLiteral, true};
}
inline Parameter Count(const char* name, const char* defaultLiteral, std::int64_t min, std::int64_t max) {
    return {name, Kind::kCount, defaultLiteral, false, min, max};
}

// The converted arguments of one call, by parameter name.
class Arguments {
public:
    using Value = std::variant<std::monostate, const fdravel::eos::Equation*, std::vector<const fdravel::eos::Equation*>,
                               pybind11::object, double, std::int64_t, bool, std::string>;

    const fdravel::eos::Equation& Equation(const char* name) const;
    const std::vector<const fdravel::eos::Equation*>& Equations(const char* name) const;
    // The checked object of a kReals parameter.
    pybind11::handle Reals(const char* name) const;
    std::optional<double> Real(const char* name) const;
    std::int64_t Count(const char* name) const;
    bool Flag(const char* name) const;
    // A kText, kPath or kFieldText argument as text; nothing for None.
    std::optional<std::string> Text(const char* name) const;

    void Set(const char* name, Value value);

private:
    const Value& Get(const char* name) const;
    std::vector<std::pair<const char*, Value>> values_;  // names of the parameter list
};

using Body = std::function<pybind11::object(const Arguments&)>;

// Defines the module function name with these parameters (positional first,
// then keyword-only) and this documentation; the first line of its __doc__
// is the signature. Call inside a py::options scope that disables pybind11's
// own signatures (module.cpp).
void DefineFunction(pybind11::module_& m, const char* name, std::vector<Parameter> parameters, const char* doc,
                    Body body);

// The keyword-only parameters that choose SI units (units_arguments.h):
// substance=None, epsilon_k=None, sigma=None, molar_mass=None.
std::vector<Parameter> UnitParameters();

}  // namespace fdravel_py
