// ljstate critical: the vapour-liquid critical point of each equation.

#include "critical_point.h"
#include "model_commands.h"
#include "phase_command_common.h"
#include "text_table.h"

int RunCriticalCommand(const std::vector<std::string>& args, std::FILE*, std::FILE* out, std::FILE* err) {
    const std::optional<PhaseCommand> c = ParsePhaseCommand("critical", args, {}, err);
    if (!c) return 2;
    if (!c->line.operands.empty()) {
        WriteText(err, "ljstate: critical takes no operands\nTry 'ljstate --help'.\n");
        return 2;
    }
    EquationRows rows("eos\tTc\trhoc\tpc\n", {"T_c*", "ρ_c*", "p_c*"}, c->equations);
    for (const eos::Equation* eq : c->equations) {
        try {
            const phase::CriticalPoint p = phase::FindCriticalPoint(*eq, c->solver);
            rows.Add(*eq, {p.T, p.rho, p.p});
        } catch (const Error& e) {
            rows.Fail(e);
        }
    }
    return rows.Finish(c->tsv, out, err);
}
