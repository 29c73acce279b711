// The shipped transport data (data/transport/) as the tests score the models
// against them: the rows of a file with the state, the value and its std
// (where the file gives one) and the standing of the state for a reference
// equation; the deviation statistics are those of ljstate validate
// --transport (validation/transport_deviations.h).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fdravel/eos/registry.h"
#include "fdravel/phase/standing.h"

namespace transport_test {

struct CheckRow {
    double T, rho;
    double value;
    std::optional<double> std;
    std::optional<fdravel::phase::Standing> standing;  // none where the equation cannot classify the state
};

// The rows of data/transport/<file>, column `property` ("eta", "lambda",
// "D"), with the standing of `reference` at each state.
std::vector<CheckRow> ReadCheckRows(const std::string& file, const std::string& property,
                                    const fdravel::eos::Equation& reference);

// The rows the acceptance figures count (validation::CountsInTransportScores):
// stable, in the reference equation's range, vapour, liquid or supercritical.
bool Counted(const CheckRow& row);

struct Deviations {
    int n = 0;
    double aad = 0;       // mean |model / value - 1|
    double meanAbsZ = 0;  // mean |model - value| / std (rows with a std)
};

// The statistics of model(row) over the counted rows that `select` keeps.
// A row the model has no value for fails the caller's test (missing counts).
struct Scored {
    Deviations deviations;
    int missing = 0;
};
Scored Score(const std::vector<CheckRow>& rows, const std::function<std::optional<double>(const CheckRow&)>& model,
             const std::function<bool(const CheckRow&)>& select = {});

}  // namespace transport_test
