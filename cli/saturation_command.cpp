// ljstate saturation T...: the saturation state of each equation at each T*.

#include "model_commands.h"
#include "phase_command_common.h"
#include "text_table.h"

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
            const double T = ReadNumber(text, "T*");
            RequirePositiveTemperature(T, text);
            temperatures.push_back(T);
        }
    } catch (const Error& e) {
        WriteText(err, "ljstate: " + e.Message() + "\n");
        return 1;
    }

    EquationRows rows("eos\t" + std::string(kSaturationColumns) + "\t" + std::string(kStabilityColumn) + "\n",
                      SaturationLabels(), c->equations);
    for (double T : temperatures) {
        for (const eos::Equation* eq : c->equations) {
            try {
                rows.AddEquilibrium(*eq, T, SaturationNumbers(phase::Saturation(*eq, T, c->solver)));
            } catch (const Error& e) {
                rows.Fail(e);
            }
        }
    }
    return rows.Finish(c->tsv, out, err);
}
