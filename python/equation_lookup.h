// The equation of state a Python caller names by its short name.
#pragma once

#include <string>
#include <string_view>

#include "fdravel/eos/registry.h"

namespace fdravel_py {

// The equation called name; otherwise raises ValueError (pybind11::value_error)
// with eos::UnknownEquation's message, which names the valid ones.
const fdravel::eos::Equation& EquationByName(std::string_view name);

}  // namespace fdravel_py
