// ljstate melting T...: the solid-fluid boundary of the full Lennard-Jones
// potential at each T* at or above the triple point.

#include "cli/model_commands.h"
#include "cli/phase_command_common.h"
#include "cli/unit_options.h"
#include "fdravel/phase/solid_fluid.h"
#include "cli/text_table.h"

namespace {

using fdravel::units::Dimension;

const std::vector<ColumnSpec> kMeltingColumns = {
    {"T", "T*", Dimension::kTemperature},
    {"p_melt", "p_melt*", Dimension::kPressure},
    {"rho_fluid", "ρ_fluid*", Dimension::kMolarDensity},
    {"rho_solid", "ρ_solid*", Dimension::kMolarDensity},
};

// The line belongs to the full potential.
constexpr fdravel::models::Potential kPotential = fdravel::models::Potential::kFull;

}  // namespace

int RunMeltingCommand(const std::vector<std::string>& args, std::FILE*, std::FILE* out, std::FILE* err) {
    CommandLine cl;
    Units units;
    try {
        cl = ParseCommandLine("melting", args, {"--tsv"}, kUnitOptions);
        if (cl.operands.empty()) throw UsageError{"melting needs at least one temperature T"};
        units = Units::FromOptions(cl);
        if (units.si()) units.ParametersFor(kPotential);
    } catch (const UsageError& e) {
        WriteText(err, "ljstate: " + e.message + "\nTry 'ljstate --help'.\n");
        return 2;
    } catch (const fdravel::Error& e) {
        WriteText(err, "ljstate: " + e.Message() + "\nTry 'ljstate --help'.\n");
        return 2;
    }
    // Every temperature is read and checked before anything is printed: a bad
    // one changes nothing else.
    std::vector<fdravel::phase::MeltingState> states;
    try {
        for (const std::string& text : cl.operands) {
            const double T = units.ToReduced(Dimension::kTemperature, units.ReadTemperature(text), text, kPotential);
            try {
                states.push_back(fdravel::phase::Melting(T));
            } catch (const fdravel::phase::BelowTriplePoint& e) {
                throw fdravel::InputError(e.Message() + units.TemperatureContext(T, kPotential));
            }
        }
    } catch (const fdravel::Error& e) {
        WriteText(err, "ljstate: " + e.Message() + "\n");
        return 1;
    }
    const std::vector<std::string> labels = Labels(kMeltingColumns, units);
    std::string text;
    if (cl.flags.count("--tsv")) {
        text = TsvHeader(kMeltingColumns, units).substr(4);  // no "eos" column
        for (const fdravel::phase::MeltingState& s : states) {
            const std::vector<double> v = InUnits(kMeltingColumns, {s.T, s.p, s.rhoFluid, s.rhoSolid}, units, kPotential);
            fdravel::AppendNumber(text, v[0]);
            AppendFields(text, {v[1], v[2], v[3]});
            text += '\n';
        }
    } else {
        std::vector<std::vector<std::string>> table{labels};
        for (const fdravel::phase::MeltingState& s : states) {
            table.push_back(NumberCells(InUnits(kMeltingColumns, {s.T, s.p, s.rhoFluid, s.rhoSolid}, units, kPotential)));
        }
        text = FormatTextTable(table);
        if (units.si()) {
            text += units.Note({fdravel::eos::FindEquation(fdravel::phase::kMeltingPressureEquation)});
        }
    }
    WriteText(out, text);
    return 0;
}
