#include "tests/transport/transport_check_data.h"

#include "fdravel/simdata/csv_data_reader.h"
#include "fdravel/validation/transport_deviations.h"

namespace transport_test {

std::vector<CheckRow> ReadCheckRows(const std::string& file, const std::string& property,
                                    const fdravel::eos::Equation& reference) {
    const fdravel::simdata::DataSet set =
        fdravel::simdata::ReadDataFile(std::string(FDRAVEL_TEST_TRANSPORT_DATA_DIR) + "/" + file);
    const auto states = fdravel::validation::TransportStatesOf(set, reference);
    const auto data = fdravel::validation::TransportValuesOf(set, property);
    std::vector<CheckRow> rows;
    for (std::size_t i = 0; i < states.size(); ++i) {
        rows.push_back({states[i].T, states[i].rho, data.values[i], data.sigmas[i], states[i].standing});
    }
    return rows;
}

bool Counted(const CheckRow& row) {
    return row.standing && fdravel::validation::CountsInTransportScores(*row.standing);
}

Scored Score(const std::vector<CheckRow>& rows, const std::function<std::optional<double>(const CheckRow&)>& model,
             const std::function<bool(const CheckRow&)>& select) {
    std::vector<fdravel::validation::TransportComparison> compared;
    for (const CheckRow& row : rows) {
        if (!Counted(row) || (select && !select(row))) continue;
        compared.push_back({row.value, row.std, model(row)});
    }
    const fdravel::validation::TransportDeviations d = fdravel::validation::SummarizeTransportDeviations(compared);
    Scored out;
    out.missing = d.failed;
    out.deviations.n = d.n - d.failed;
    out.deviations.aad = d.aad.value_or(0);
    out.deviations.meanAbsZ = d.meanAbsZ.value_or(0);
    return out;
}

}  // namespace transport_test
