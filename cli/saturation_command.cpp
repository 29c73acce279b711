// ljstate saturation T...: the saturation state of each equation at each T*;
// with --pressure, at each vapour pressure p* instead.

#include "fdravel/phase/saturation_pressure.h"
#include "cli/model_commands.h"
#include "cli/phase_command_common.h"
#include "cli/text_table.h"

int RunSaturationCommand(const std::vector<std::string>& args, std::FILE*, std::FILE* out, std::FILE* err) {
    const std::optional<PhaseCommand> c = ParsePhaseCommand("saturation", args, {}, err, {"--pressure"});
    if (!c) return 2;
    const bool byPressure = c->line.flags.count("--pressure") > 0;
    if (c->line.operands.empty()) {
        WriteText(err, byPressure ? "ljstate: saturation --pressure needs at least one pressure P\nTry 'ljstate --help'.\n"
                                  : "ljstate: saturation needs at least one temperature T\nTry 'ljstate --help'.\n");
        return 2;
    }
    // Every temperature or pressure is read before anything is computed: a
    // bad one changes nothing else.
    std::vector<double> values;  // T* each, or p* with --pressure
    try {
        for (const std::string& text : c->line.operands) {
            const double x = fdravel::ReadNumber(text, byPressure ? "p*" : "T*");
            if (byPressure) fdravel::RequirePositivePressure(x, text);
            else fdravel::RequirePositiveTemperature(x, text);
            values.push_back(x);
        }
    } catch (const fdravel::Error& e) {
        WriteText(err, "ljstate: " + e.Message() + "\n");
        return 1;
    }

    EquationRows rows("eos\t" + std::string(kSaturationColumns) + "\t" + std::string(kStabilityColumn) + "\n",
                      SaturationLabels(), c->equations);
    for (double x : values) {
        for (const fdravel::eos::Equation* eq : c->equations) {
            try {
                const fdravel::phase::SaturationState s = byPressure
                                                              ? fdravel::phase::SaturationAtPressure(*eq, x, c->solver)
                                                              : fdravel::phase::Saturation(*eq, x, c->solver);
                rows.AddEquilibrium(*eq, s.T, SaturationNumbers(s));
            } catch (const fdravel::Error& e) {
                rows.Fail(e);
            }
        }
    }
    return rows.Finish(c->tsv, out, err);
}
