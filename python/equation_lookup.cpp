#include "python/equation_lookup.h"

#include <pybind11/pybind11.h>

namespace fdravel_py {

const fdravel::eos::Equation& EquationByName(std::string_view name) {
    if (const fdravel::eos::Equation* eq = fdravel::eos::FindEquation(name)) return *eq;
    throw pybind11::value_error(fdravel::eos::UnknownEquation(name).Message());
}

}  // namespace fdravel_py
