#include "tests/transport/transport_check_data.h"

#include <cmath>

#include "fdravel/simdata/csv_data_reader.h"

namespace transport_test {

std::vector<CheckRow> ReadCheckRows(const std::string& file, const std::string& property,
                                    const fdravel::eos::Equation& reference) {
    const fdravel::simdata::DataSet set =
        fdravel::simdata::ReadDataFile(std::string(FDRAVEL_TEST_TRANSPORT_DATA_DIR) + "/" + file);
    const auto& T = set.column("T");
    const auto& rho = set.column("rho");
    const auto& value = set.column(property);
    const fdravel::simdata::Column* std = set.FindColumn(property + "_std");
    fdravel::phase::StandingEvaluator standing(reference);
    std::vector<CheckRow> rows;
    for (std::size_t i = 0; i < set.rows(); ++i) {
        CheckRow row{T.values[i], rho.values[i], value.values[i], std::nullopt, {}};
        if (std) row.std = std->at(i);
        row.standing = standing(row.T, row.rho);
        rows.push_back(row);
    }
    return rows;
}

bool Counted(const CheckRow& row) {
    using fdravel::phase::StandingPhase;
    const StandingPhase p = row.standing.phase;
    return row.standing.stability == fdravel::phase::Stability::kStable && row.standing.inRange &&
           (p == StandingPhase::kVapour || p == StandingPhase::kLiquid || p == StandingPhase::kSupercritical);
}

Scored Score(const std::vector<CheckRow>& rows, const std::function<std::optional<double>(const CheckRow&)>& model,
             const std::function<bool(const CheckRow&)>& select) {
    Scored out;
    int withStd = 0;
    for (const CheckRow& row : rows) {
        if (!Counted(row) || (select && !select(row))) continue;
        const std::optional<double> y = model(row);
        if (!y) {
            ++out.missing;
            continue;
        }
        ++out.deviations.n;
        out.deviations.aad += std::fabs(*y / row.value - 1);
        if (row.std) {
            ++withStd;
            out.deviations.meanAbsZ += std::fabs(*y - row.value) / *row.std;
        }
    }
    if (out.deviations.n > 0) out.deviations.aad /= out.deviations.n;
    if (withStd > 0) out.deviations.meanAbsZ /= withStd;
    return out;
}

}  // namespace transport_test
