// The shared parts of ljstate's commands on the equations of state (eos,
// props, critical, saturation, coexistence, density, validate): options,
// equation lists, numbers, state checks and the number format of their output.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "errors.h"
#include "fluid_state_checks.h"  // InputError (exit status 1), Quoted, the fluid-state checks
#include "registry.h"

// A command line that does not fit the usage: exit status 2.
struct UsageError {
    std::string message;
};

struct CommandLine {
    std::vector<std::string> operands;
    std::set<std::string> flags;                 // given flags, e.g. "--tsv"
    std::map<std::string, std::string> values;  // given options with a value, e.g. "--eos" -> "kn,thol"
};

// Splits args (the words after the command's name) into options and operands.
// flags take no value; valued options take the next word or "=VALUE". A dash
// before a digit or a point is a negative number; "-" alone is an operand;
// "--" ends the options. Throws UsageError.
CommandLine ParseCommandLine(std::string_view command, const std::vector<std::string>& args,
                             const std::set<std::string>& flags, const std::set<std::string>& valued);

// Items separated by commas, in the order given: an equation's short name, a
// potential's key ("lj-full", "lj-ts": its equations) or "all" (every
// equation in the registry's order). Throws UsageError naming the valid names.
std::vector<const eos::Equation*> EquationList(std::string_view list);

// What a command computes without --eos: the equations of the full
// potential, as before there were others.
inline constexpr std::string_view kDefaultEquationList = "lj-full";

// Whether the equations describe more than one potential. Tables of such a
// list carry a column "potential" after "eos".
bool MixesPotentials(const std::vector<const eos::Equation*>& equations);

// A TSV header that starts with "eos\t", with "potential\t" after "eos"
// where the equations mix potentials.
std::string TsvHeaderFor(std::string_view header, const std::vector<const eos::Equation*>& equations);

// A number read with "." whatever the locale, blanks around allowed. Throws
// InputError "<what> = '<text>' is not a number".
double ReadNumber(std::string_view text, std::string_view what);

// The shortest text that reads back as x (std::to_chars); nothing for a
// value that is not finite, so that a table shows an empty field.
void AppendNumber(std::string& out, double x);
std::string NumberText(double x);
