// ljstate melting T...: the solid-fluid boundary of the full Lennard-Jones
// potential at each T* at or above the triple point.

#include "cli/model_commands.h"
#include "cli/phase_command_common.h"
#include "fdravel/phase/solid_fluid.h"
#include "cli/text_table.h"

int RunMeltingCommand(const std::vector<std::string>& args, std::FILE*, std::FILE* out, std::FILE* err) {
    CommandLine cl;
    try {
        cl = ParseCommandLine("melting", args, {"--tsv"}, {});
        if (cl.operands.empty()) throw UsageError{"melting needs at least one temperature T"};
    } catch (const UsageError& e) {
        WriteText(err, "ljstate: " + e.message + "\nTry 'ljstate --help'.\n");
        return 2;
    }
    // Every temperature is read and checked before anything is printed: a bad
    // one changes nothing else.
    std::vector<fdravel::phase::MeltingState> states;
    try {
        for (const std::string& text : cl.operands) {
            const double T = fdravel::ReadNumber(text, "T*");
            fdravel::RequirePositiveTemperature(T, text);
            states.push_back(fdravel::phase::Melting(T));
        }
    } catch (const fdravel::Error& e) {
        WriteText(err, "ljstate: " + e.Message() + "\n");
        return 1;
    }
    std::string text;
    if (cl.flags.count("--tsv")) {
        text = "T\tp_melt\trho_fluid\trho_solid\n";
        for (const fdravel::phase::MeltingState& s : states) {
            fdravel::AppendNumber(text, s.T);
            AppendFields(text, {s.p, s.rhoFluid, s.rhoSolid});
            text += '\n';
        }
    } else {
        std::vector<std::vector<std::string>> table{{"T*", "p_melt*", "ρ_fluid*", "ρ_solid*"}};
        for (const fdravel::phase::MeltingState& s : states) table.push_back(NumberCells({s.T, s.p, s.rhoFluid, s.rhoSolid}));
        text = FormatTextTable(table);
    }
    WriteText(out, text);
    return 0;
}
