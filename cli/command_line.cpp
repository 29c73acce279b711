#include "command_line.h"

#include <charconv>
#include <cmath>

namespace {

bool LooksLikeOption(std::string_view arg) {
    if (arg.size() < 2 || arg[0] != '-') return false;
    return !((arg[1] >= '0' && arg[1] <= '9') || arg[1] == '.');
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
            throw UsageError{"unknown option '" + Quoted(arg) + "' for " + std::string(command)};
        }
    }
    return cl;
}

std::vector<const eos::Equation*> EquationList(std::string_view list) {
    std::vector<const eos::Equation*> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        const std::string_view name = list.substr(start, comma == std::string_view::npos ? comma : comma - start);
        if (name == "all") {
            for (const eos::Equation& e : eos::Equations()) out.push_back(&e);
        } else if (const models::PotentialInfo* potential = eos::FindPotential(name)) {
            for (const eos::Equation* e : eos::EquationsOf(potential->potential)) out.push_back(e);
        } else if (const eos::Equation* eq = eos::FindEquation(name)) {
            out.push_back(eq);
        } else {
            std::string valid;
            for (const eos::Equation& e : eos::Equations()) valid += std::string(e.Name()) + ", ";
            for (const models::PotentialInfo& p : models::kPotentials) valid += std::string(p.key) + ", ";
            valid.resize(valid.size() - 2);
            throw UsageError{"unknown equation '" + Quoted(name) + "'; valid: " + valid + " or all"};
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

bool MixesPotentials(const std::vector<const eos::Equation*>& equations) {
    for (const eos::Equation* e : equations) {
        if (e->info.potential != equations.front()->info.potential) return true;
    }
    return false;
}

std::string TsvHeaderFor(std::string_view header, const std::vector<const eos::Equation*>& equations) {
    std::string out(header);
    if (MixesPotentials(equations)) out.insert(out.find('\t'), "\tpotential");
    return out;
}

double ReadNumber(std::string_view text, std::string_view what) {
    std::string_view t = text;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double x = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), x);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) {
        throw InputError(std::string(what) + " = '" + Quoted(text) + "' is not a number");
    }
    return x;
}

void AppendNumber(std::string& out, double x) {
    if (!std::isfinite(x)) return;
    if (x == 0) x = 0;  // no "-0"
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    out.append(buffer, result.ptr);
}

std::string NumberText(double x) {
    std::string s;
    AppendNumber(s, x);
    return s;
}
