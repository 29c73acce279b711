// ljstate critical: the vapour-liquid critical point of each equation.

#include "fdravel/phase/critical_point.h"
#include "cli/model_commands.h"
#include "cli/phase_command_common.h"
#include "cli/text_table.h"

namespace {

using fdravel::units::Dimension;

const std::vector<ColumnSpec> kCriticalColumns = {
    {"Tc", "T_c*", Dimension::kTemperature},
    {"rhoc", "ρ_c*", Dimension::kMolarDensity},
    {"pc", "p_c*", Dimension::kPressure},
};

}  // namespace

int RunCriticalCommand(const std::vector<std::string>& args, std::FILE*, std::FILE* out, std::FILE* err) {
    const std::optional<PhaseCommand> c = ParsePhaseCommand("critical", args, {}, err, {}, true);
    if (!c) return 2;
    if (!c->line.operands.empty()) {
        WriteText(err, "ljstate: critical takes no operands\nTry 'ljstate --help'.\n");
        return 2;
    }
    EquationRows rows(TsvHeader(kCriticalColumns, c->units), Labels(kCriticalColumns, c->units), c->equations);
    rows.UseUnits(c->units, c->equations);
    for (const fdravel::eos::Equation* eq : c->equations) {
        try {
            const fdravel::phase::CriticalPoint p = fdravel::phase::FindCriticalPoint(*eq, c->solver);
            rows.Add(*eq, InUnits(kCriticalColumns, {p.T, p.rho, p.p}, c->units, eq->info.potential));
        } catch (const fdravel::Error& e) {
            rows.Fail(e);
        }
    }
    return rows.Finish(c->tsv, out, err);
}
