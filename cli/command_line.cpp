#include "cli/command_line.h"


namespace {

bool LooksLikeOption(std::string_view arg) {
    if (arg.size() < 2 || arg[0] != '-') return false;
    return !((arg[1] >= '0' && arg[1] <= '9') || arg[1] == '.');
}

// Whether an operand names equations as --eos takes them ("thol", "lj-ts",
// "kn,thol"): no command takes equations as operands.
bool NamesEquations(const std::string& operand) {
    try {
        return !fdravel::eos::SelectEquations(operand).empty();
    } catch (const fdravel::eos::UnknownEquation&) {
        return false;
    }
}

}  // namespace

CommandLine ParseCommandLine(std::string_view command, const std::vector<std::string>& args,
                             const std::set<std::string>& flags, const std::set<std::string>& valued) {
    CommandLine cl;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || !LooksLikeOption(arg)) {
            cl.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        if (flags.count(name) && eq == std::string::npos) {
            cl.flags.insert(name);
        } else if (valued.count(name)) {
            std::string value;
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                throw UsageError{name + " needs a value"};
            }
            if (cl.values.count(name)) throw UsageError{name + " given twice"};
            cl.values[name] = value;
        } else {
            throw UsageError{"unknown option '" + fdravel::Quoted(arg) + "' for " + std::string(command)};
        }
    }
    if (valued.count("--eos")) {
        for (const std::string& operand : cl.operands) {
            if (NamesEquations(operand)) {
                throw UsageError{"'" + operand + "' names equations of state, which are chosen with --eos: --eos " +
                                 operand};
            }
        }
    }
    return cl;
}

std::vector<const fdravel::eos::Equation*> EquationList(std::string_view list) {
    try {
        return fdravel::eos::SelectEquations(list);
    } catch (const fdravel::eos::UnknownEquation& e) {
        throw UsageError{e.Message()};
    }
}

bool MixesPotentials(const std::vector<const fdravel::eos::Equation*>& equations) {
    for (const fdravel::eos::Equation* e : equations) {
        if (e->info.potential != equations.front()->info.potential) return true;
    }
    return false;
}

std::string TsvHeaderFor(std::string_view header, const std::vector<const fdravel::eos::Equation*>& equations) {
    std::string out(header);
    if (MixesPotentials(equations)) out.insert(out.find('\t'), "\tpotential");
    return out;
}
