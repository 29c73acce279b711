// ljstate coexistence [--points N]: the coexistence curve of each equation,
// with the spinodal densities of every row.

#include <charconv>

#include "fdravel/phase/coexistence.h"
#include "cli/model_commands.h"
#include "cli/phase_command_common.h"
#include "cli/text_table.h"

namespace {

constexpr int kMaxPoints = fdravel::phase::kMaxCoexistencePoints;

// N as a whole number from 2 to kMaxPoints, or a usage error.
int ReadPoints(const std::string& text) {
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || n < 2 || n > kMaxPoints) {
        throw UsageError{"--points = '" + fdravel::Quoted(text) + "' is not a whole number from 2 to " +
                         std::to_string(kMaxPoints)};
    }
    return n;
}

}  // namespace

int RunCoexistenceCommand(const std::vector<std::string>& args, std::FILE*, std::FILE* out, std::FILE* err) {
    const std::optional<PhaseCommand> c = ParsePhaseCommand("coexistence", args, {"--points"}, err, {}, true);
    if (!c) return 2;
    int points = 100;
    try {
        if (!c->line.operands.empty()) throw UsageError{"coexistence takes no operands"};
        if (auto it = c->line.values.find("--points"); it != c->line.values.end()) points = ReadPoints(it->second);
    } catch (const UsageError& e) {
        WriteText(err, "ljstate: " + e.message + "\nTry 'ljstate --help'.\n");
        return 2;
    }

    std::vector<ColumnSpec> columns = kSaturationColumns;
    columns.push_back({"rho_spin_liq", "ρ_spin,liq*", fdravel::units::Dimension::kMolarDensity});
    columns.push_back({"rho_spin_vap", "ρ_spin,vap*", fdravel::units::Dimension::kMolarDensity});
    EquationRows rows(TsvHeader(columns, c->units, kStabilityColumn), Labels(columns, c->units), c->equations);
    rows.UseUnits(c->units, c->equations);
    for (const fdravel::eos::Equation* eq : c->equations) {
        try {
            for (const fdravel::phase::CoexistenceRow& r : fdravel::phase::CoexistenceCurve(*eq, points, c->solver)) {
                std::vector<double> numbers = SaturationNumbers(r.sat);
                numbers.push_back(r.rhoSpinLiq);
                numbers.push_back(r.rhoSpinVap);
                rows.AddEquilibrium(*eq, r.sat.T, InUnits(columns, numbers, c->units, eq->info.potential));
            }
        } catch (const fdravel::Error& e) {
            rows.Fail(e);
        }
    }
    return rows.Finish(c->tsv, out, err);
}
