// ljstate saturation T...: the saturation state of each equation at each T*.

#include "cli/model_commands.h"
#include "cli/phase_command_common.h"
#include "cli/text_table.h"

int RunSaturationCommand(const std::vector<std::string>& args, std::FILE*, std::FILE* out, std::FILE* err) {
    const std::optional<PhaseCommand> c = ParsePhaseCommand("saturation", args, {}, err, true);
    if (!c) return 2;
    if (c->line.operands.empty()) {
        WriteText(err, "ljstate: saturation needs at least one temperature T\nTry 'ljstate --help'.\n");
        return 2;
    }
    // Every temperature is read before anything is computed: a bad one
    // changes nothing else. In SI units each equation's T* follows from its
    // potential's parameters.
    struct Temperature {
        double value;
        const std::string* text;
    };
    std::vector<Temperature> temperatures;
    try {
        for (const std::string& text : c->line.operands) {
            const double T = c->units.ReadTemperature(text);
            for (const fdravel::eos::Equation* eq : c->equations) {
                c->units.ToReduced(fdravel::units::Dimension::kTemperature, T, text, eq->info.potential);
            }
            temperatures.push_back({T, &text});
        }
    } catch (const fdravel::Error& e) {
        WriteText(err, "ljstate: " + e.Message() + "\n");
        return 1;
    }

    EquationRows rows(TsvHeader(kSaturationColumns, c->units, kStabilityColumn), Labels(kSaturationColumns, c->units),
                      c->equations);
    rows.UseUnits(c->units, c->equations);
    for (const Temperature& t : temperatures) {
        for (const fdravel::eos::Equation* eq : c->equations) {
            const fdravel::models::Potential potential = eq->info.potential;
            const double T = c->units.ToReduced(fdravel::units::Dimension::kTemperature, t.value, *t.text, potential);
            try {
                rows.AddEquilibrium(*eq, T,
                                    InUnits(kSaturationColumns, SaturationNumbers(fdravel::phase::Saturation(*eq, T, c->solver)),
                                            c->units, potential));
            } catch (const fdravel::Error& e) {
                rows.Fail(e, c->units.TemperatureContext(T, potential));
            }
        }
    }
    return rows.Finish(c->tsv, out, err);
}
