// The window's state point as the module hands it over: the 22 result fields
// by name, as texts with "." as separator and as numbers. The one place that
// knows how classic/ delivers them.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fdravel_py {

// (field name, text) in the window's writing order. The inputs are read by
// the window's rules. Failures leave as the window's exceptions (errors.h).
std::vector<std::pair<std::string, std::string>> StatePointTexts(std::string_view T, std::string_view rho);

// The same fields as the numbers their texts show.
std::vector<std::pair<std::string, double>> StatePointValues(std::string_view T, std::string_view rho);

}  // namespace fdravel_py
