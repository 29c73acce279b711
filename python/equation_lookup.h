// The equation of state a Python caller names by its short name.
#pragma once

#include <string>
#include <string_view>

#include "registry.h"

namespace fdravel_py {

// The equation called name; otherwise raises ValueError (pybind11::value_error)
// "unknown equation 'x'; valid: ree, nicolas, jzg, kn, thol, ljts, pets".
const eos::Equation& EquationByName(std::string_view name);

// The short names in the registry's order, comma-separated.
std::string ValidEquationNames();

}  // namespace fdravel_py
