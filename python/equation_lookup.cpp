#include "equation_lookup.h"

#include <pybind11/pybind11.h>

namespace fdravel_py {

const eos::Equation& EquationByName(std::string_view name) {
    if (const eos::Equation* eq = eos::FindEquation(name)) return *eq;
    throw pybind11::value_error(eos::UnknownEquation(name).Message());
}

}  // namespace fdravel_py
