// ljstate critical: the vapour-liquid critical point of each equation.

#include "fdravel/phase/critical_point.h"
#include "cli/model_commands.h"
#include "cli/phase_command_common.h"
#include "cli/text_table.h"

int RunCriticalCommand(const std::vector<std::string>& args, std::FILE*, std::FILE* out, std::FILE* err) {
    const std::optional<PhaseCommand> c = ParsePhaseCommand("critical", args, {}, err);
    if (!c) return 2;
    if (!c->line.operands.empty()) {
        WriteText(err, "ljstate: critical takes no operands\nTry 'ljstate --help'.\n");
        return 2;
    }
    EquationRows rows("eos\tTc\trhoc\tpc\n", {"T_c*", "ρ_c*", "p_c*"}, c->equations);
    for (const fdravel::eos::Equation* eq : c->equations) {
        try {
            const fdravel::phase::CriticalPoint p = fdravel::phase::FindCriticalPoint(*eq, c->solver);
            rows.Add(*eq, {p.T, p.rho, p.p});
        } catch (const fdravel::Error& e) {
            rows.Fail(e);
        }
    }
    return rows.Finish(c->tsv, out, err);
}
