// ljstate saturation T...: the saturation state of each equation at each T*.

#include "cli/model_commands.h"
#include "cli/phase_command_common.h"
#include "cli/text_table.h"

int RunSaturationCommand(const std::vector<std::string>& args, std::FILE*, std::FILE* out, std::FILE* err) {
    const std::optional<PhaseCommand> c = ParsePhaseCommand("saturation", args, {}, err);
    if (!c) return 2;
    if (c->line.operands.empty()) {
        WriteText(err, "ljstate: saturation needs at least one temperature T\nTry 'ljstate --help'.\n");
        return 2;
    }
    // Every temperature is read before anything is computed: a bad one
    // changes nothing else.
    std::vector<double> temperatures;
    try {
        for (const std::string& text : c->line.operands) {
            const double T = fdravel::ReadNumber(text, "T*");
            fdravel::RequirePositiveTemperature(T, text);
            temperatures.push_back(T);
        }
    } catch (const fdravel::Error& e) {
        WriteText(err, "ljstate: " + e.Message() + "\n");
        return 1;
    }

    EquationRows rows("eos\t" + std::string(kSaturationColumns) + "\t" + std::string(kStabilityColumn) + "\n",
                      SaturationLabels(), c->equations);
    for (double T : temperatures) {
        for (const fdravel::eos::Equation* eq : c->equations) {
            try {
                rows.AddEquilibrium(*eq, T, SaturationNumbers(fdravel::phase::Saturation(*eq, T, c->solver)));
            } catch (const fdravel::Error& e) {
                rows.Fail(e);
            }
        }
    }
    return rows.Finish(c->tsv, out, err);
}
