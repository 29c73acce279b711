// The shared parts of ljstate's commands on the equations of state (eos,
// props, critical, saturation, coexistence, density, validate): options,
// equation lists, and through common/ the numbers and state checks.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fdravel/common/error.h"
#include "fdravel/common/fluid_state_checks.h"  // InputError (exit status 1), Quoted, the fluid-state checks
#include "fdravel/common/number_text.h"
#include "fdravel/eos/registry.h"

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
// "--" ends the options. Throws UsageError; for a command with --eos, also
// where an operand names equations ("thol"), saying to write --eos thol.
CommandLine ParseCommandLine(std::string_view command, const std::vector<std::string>& args,
                             const std::set<std::string>& flags, const std::set<std::string>& valued);

// eos::SelectEquations, an unknown name a UsageError naming the valid names.
std::vector<const fdravel::eos::Equation*> EquationList(std::string_view list);

// Whether the equations describe more than one potential. Tables of such a
// list carry a column "potential" after "eos".
bool MixesPotentials(const std::vector<const fdravel::eos::Equation*>& equations);

// A TSV header that starts with "eos\t", with "potential\t" after "eos"
// where the equations mix potentials.
std::string TsvHeaderFor(std::string_view header, const std::vector<const fdravel::eos::Equation*>& equations);

