// ljstate saturation T...: the saturation state of each equation at each T*;
// with --pressure, at each vapour pressure p* instead.

#include "fdravel/phase/saturation_pressure.h"
#include "cli/model_commands.h"
#include "cli/phase_command_common.h"
#include "cli/text_table.h"

int RunSaturationCommand(const std::vector<std::string>& args, std::FILE*, std::FILE* out, std::FILE* err) {
    const std::optional<PhaseCommand> c = ParsePhaseCommand("saturation", args, {}, err, {"--pressure"}, true);
    if (!c) return 2;
    const bool byPressure = c->line.flags.count("--pressure") > 0;
    if (c->line.operands.empty()) {
        WriteText(err, byPressure ? "ljstate: saturation --pressure needs at least one pressure P\nTry 'ljstate --help'.\n"
                                  : "ljstate: saturation needs at least one temperature T\nTry 'ljstate --help'.\n");
        return 2;
    }
    // Every temperature or pressure is read before anything is computed: a
    // bad one changes nothing else. In SI units each equation's T* or p*
    // follows from its potential's parameters.
    const fdravel::units::Dimension dimension =
        byPressure ? fdravel::units::Dimension::kPressure : fdravel::units::Dimension::kTemperature;
    struct Operand {
        double value;  // T or p in the input units
        const std::string* text;
    };
    std::vector<Operand> operands;
    try {
        for (const std::string& text : c->line.operands) {
            const double x = byPressure ? c->units.ReadPressure(text) : c->units.ReadTemperature(text);
            for (const fdravel::eos::Equation* eq : c->equations) {
                c->units.ToReduced(dimension, x, text, eq->info.potential);
            }
            operands.push_back({x, &text});
        }
    } catch (const fdravel::Error& e) {
        WriteText(err, "ljstate: " + e.Message() + "\n");
        return 1;
    }

    EquationRows rows(TsvHeader(kSaturationColumns, c->units, kStabilityColumn), Labels(kSaturationColumns, c->units),
                      c->equations);
    rows.UseUnits(c->units, c->equations);
    for (const Operand& operand : operands) {
        for (const fdravel::eos::Equation* eq : c->equations) {
            const fdravel::models::Potential potential = eq->info.potential;
            const double x = c->units.ToReduced(dimension, operand.value, *operand.text, potential);
            try {
                const fdravel::phase::SaturationState s = byPressure
                                                              ? fdravel::phase::SaturationAtPressure(*eq, x, c->solver)
                                                              : fdravel::phase::Saturation(*eq, x, c->solver);
                rows.AddEquilibrium(*eq, s.T, InUnits(kSaturationColumns, SaturationNumbers(s), c->units, potential));
            } catch (const fdravel::Error& e) {
                rows.Fail(e, byPressure ? c->units.PressureContext(x, potential) : c->units.TemperatureContext(x, potential));
            }
        }
    }
    return rows.Finish(c->tsv, out, err);
}
