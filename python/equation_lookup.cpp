#include "python/equation_lookup.h"

#include <pybind11/pybind11.h>

namespace fdravel_py {

const fdravel::eos::Equation& EquationByName(std::string_view name) {
    if (const fdravel::eos::Equation* eq = fdravel::eos::FindEquation(name)) return *eq;
    throw pybind11::value_error(fdravel::eos::UnknownEquation(name).Message());
}

std::vector<const fdravel::eos::Equation*> EquationListByNames(std::string_view list) {
    try {
        return fdravel::eos::SelectEquations(list);
    } catch (const fdravel::eos::UnknownEquation& e) {
        throw pybind11::value_error(e.Message());
    }
}

}  // namespace fdravel_py
