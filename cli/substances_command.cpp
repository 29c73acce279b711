// ljstate substances: the real fluids with cited Lennard-Jones parameter sets,
// for --substance.

#include "cli/command_line.h"
#include "cli/model_commands.h"
#include "cli/text_table.h"
#include "fdravel/common/number_text.h"
#include "fdravel/units/substances.h"

namespace {

void Write(std::FILE* f, std::string_view s) { std::fwrite(s.data(), 1, s.size(), f); }

}  // namespace

int RunSubstancesCommand(const std::vector<std::string>& args, std::FILE*, std::FILE* out, std::FILE* err) {
    CommandLine cl;
    try {
        cl = ParseCommandLine("substances", args, {"--tsv"}, {});
        if (!cl.operands.empty()) throw UsageError{"substances takes no operands"};
    } catch (const UsageError& e) {
        Write(err, "ljstate: " + e.message + "\nTry 'ljstate --help'.\n");
        return 2;
    }
    const bool tsv = cl.flags.count("--tsv") > 0;
    std::string text = tsv ? "substance\tformula\tpotential\tepsilon_k\tsigma\tmolar_mass\tsource\tdoi\n" : "";
    std::vector<std::vector<std::string>> table{
        {"substance", "formula", "potential", "ε/k [K]", "σ [Å]", "M [g/mol]", "source"}};
    for (const fdravel::units::SubstanceParameters& s : fdravel::units::SubstanceParameterSets()) {
        const std::string potential(fdravel::models::InfoOf(s.potential).key);
        const std::string epsilon = fdravel::NumberText(s.parameters.epsilonOverK);
        const std::string sigma = fdravel::NumberText(s.parameters.sigma);
        const std::string mass = fdravel::NumberText(s.parameters.molarMass);
        if (tsv) {
            for (std::string_view field : {std::string_view(s.substance), s.formula, std::string_view(potential),
                                           std::string_view(epsilon), std::string_view(sigma), std::string_view(mass),
                                           s.source}) {
                text += field;
                text += '\t';
            }
            text += s.doi;
            text += '\n';
        } else {
            table.push_back({std::string(s.substance), std::string(s.formula), potential, epsilon, sigma, mass,
                             std::string(s.source) + ", doi:" + std::string(s.doi)});
        }
    }
    if (!tsv) {
        text = FormatTextTable(table);
        text +=
            "Each set makes the substance a Lennard-Jones fluid of that potential: an approximation of the real\n"
            "fluid, fitted to its vapour-liquid equilibrium; expect deviations of several per cent elsewhere.\n"
            "Use with --substance NAME (props, saturation, critical, coexistence, melting).\n";
    }
    Write(out, text);
    return 0;
}
