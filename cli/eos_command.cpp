// ljstate eos: the equations of state of the registry.

#include <string>

#include "cli/command_line.h"
#include "cli/model_commands.h"

int RunEosCommand(const std::vector<std::string>& args, std::FILE*, std::FILE* out, std::FILE* err) {
    CommandLine cl;
    try {
        cl = ParseCommandLine("eos", args, {"--tsv"}, {});
        if (!cl.operands.empty()) throw UsageError{"eos takes no operands"};
    } catch (const UsageError& e) {
        const std::string message = "ljstate: " + e.message + "\nTry 'ljstate --help'.\n";
        std::fputs(message.c_str(), err);
        return 2;
    }
    std::string text;
    if (cl.flags.count("--tsv")) {
        text = "eos\tname\tcitation\tdoi\tTmin\tTmax\trho_max\tp_max\trange\trange_source\tpotential\n";
        for (const fdravel::eos::Equation& e : fdravel::eos::Equations()) {
            const fdravel::models::ModelInfo& i = e.info;
            text += std::string(i.name) + '\t' + std::string(i.fullName) + '\t' + std::string(i.citation) + '\t' +
                    std::string(i.doi) + '\t' + fdravel::NumberText(i.range.Tmin) + '\t' + fdravel::NumberText(i.range.Tmax) + '\t' +
                    fdravel::NumberText(i.range.rhoMax) + '\t' + fdravel::NumberText(i.range.pMax) + '\t' + std::string(i.range.text) +
                    '\t' + std::string(i.range.source) + '\t' + std::string(i.PotentialKey()) + '\n';
        }
    } else {
        for (const fdravel::eos::Equation& e : fdravel::eos::Equations()) {
            const fdravel::models::ModelInfo& i = e.info;
            const std::string indent(9, ' ');
            std::string name(i.name);
            name.resize(9, ' ');
            text += name + std::string(i.fullName) + ": " + std::string(i.citation) + '\n';
            text += indent + "doi:" + std::string(i.doi) + '\n';
            text += indent + "range: " + std::string(i.range.text) + '\n';
            text += indent + "range source: " + std::string(i.range.source) + '\n';
            text += indent + "potential: " + std::string(i.PotentialKey()) + " (" +
                    std::string(fdravel::models::InfoOf(i.potential).description) + ")\n";
        }
    }
    std::fwrite(text.data(), 1, text.size(), out);
    return 0;
}
