// The property table of a picked state point: one row per property (symbol
// and unit), one column per equation, the numbers exactly as `ljstate props`
// prints them (shortest round-trip form, empty where there is no real value),
// then the state's standing: phase, stability and in range (yes or no), as
// `ljstate props --tsv --standing` gives them.
#pragma once

#include <string>
#include <vector>

#include "fdravel/eos/equation_fwd.h"

namespace plot {

struct StateTable {
    std::vector<std::string> equations;            // column titles: short names
    std::vector<std::string> labels;               // row titles
    std::vector<std::vector<std::string>> cells;   // [row][column]
    std::vector<std::string> errors;               // "<eos>: message" for an equation that failed
};

StateTable BuildStateTable(const std::vector<const fdravel::eos::Equation*>& equations, double T, double rho);

}  // namespace plot
