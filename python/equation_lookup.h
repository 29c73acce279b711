// The equation of state a Python caller names by its short name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fdravel/eos/registry.h"

namespace fdravel_py {

// The equation called name; otherwise raises ValueError (pybind11::value_error)
// with eos::UnknownEquation's message, which names the valid ones.
const fdravel::eos::Equation& EquationByName(std::string_view name);

// The equations of a list as ljstate's --eos takes it ("kn,thol", "lj-ts",
// "all"); otherwise raises ValueError naming the valid items.
std::vector<const fdravel::eos::Equation*> EquationListByNames(std::string_view list);

}  // namespace fdravel_py
