// ljstate: the calculations of the fdravel window from the command line.
//
// Exit status: 0 on success, 1 when a calculation or a file fails (an English
// message on standard error that names the input), 2 on a usage error.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "classic/english_failures.h"
#include "fdravel/common/error.h"
#include "classic/faults.h"
#include "fdravel/common/escape_text.h"
#include "cli/model_commands.h"
#include "fdravel/eos/registry.h"
#include "cli/point_table.h"
#include "classic/tables.h"
#include "cli/tsv_batch.h"
#include "cli/unit_options.h"

namespace {

namespace fs = std::filesystem;

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr std::string_view kHelp =
    "Usage: ljstate COMMAND [ARGUMENTS]\n"
    "\n"
    "The state of the Lennard-Jones fluid in reduced units: the fdravel window's\n"
    "calculations by the equations of Ree and of Nicolas et al. (point and the\n"
    "table files), and every property and the phase equilibrium by the\n"
    "equations of state of the registry, by potential:\n"
    "EQUATIONS"
    "\n"
    "Commands:\n"
    "  point T RHO             the eleven quantities of both equations at T* and\n"
    "                          rho*, as a table with the window's texts\n"
    "  point --tsv T RHO       the same as a header and one tab-separated line:\n"
    "                          T, RHO, then EP1 EP2 EP_KT1 EP_KT2 ... ES_KT1 ES_KT2\n"
    "                          (suffix 1: Ree, 2: Nicolas et al.)\n"
    "  point --tsv -           one line per \"T RHO\" pair read from standard input;\n"
    "                          blank lines and lines starting with '#' are skipped;\n"
    "                          a failing line is reported as \"line N: message\" on\n"
    "                          standard error and the batch goes on (exit status 1);\n"
    "                          a line longer than 65536 bytes is skipped as too\n"
    "                          long; each answer is written once no more input is\n"
    "                          waiting, so a script may send a line and read its\n"
    "                          answer\n"
    "  isotherm T [-C DIR]     write IsoT<T>.dat, as the window's Iso_T button\n"
    "  isochore RHO [-C DIR]   write IsoRho<RHO>.dat, as the Iso_Rho button\n"
    "  isobar P [-C DIR]       write IsoPNic<P>.dat and IsoPRee<P>.dat, as the\n"
    "                          Iso_P button\n"
    "\n"
    "Options:\n"
    "  -C DIR                  write the files into DIR instead of the current\n"
    "                          directory; the names written are printed\n"
    "  -h, --help              show this help and exit\n"
    "  --version               show the version and exit\n"
    "\n"
    "Numbers are read with '.' as the decimal separator whatever the locale, by\n"
    "the rules of the window's fields (blanks around, sign, exponent). A file is\n"
    "named after the text exactly as given. The T and RHO columns of --tsv hold\n"
    "the numbers as read, written like the result texts (\" 12e-1\" gives 1.2).\n"
    "A negative number may be given as it is (-1000); \"--\" ends the options.\n"
    "\n"
    "Examples:\n"
    "  ljstate point 1.2 0.7\n"
    "  ljstate point --tsv 1.2 0.7\n"
    "  printf '1.2 0.7\\n1.5 0.8\\n' | ljstate point --tsv - > points.tsv\n"
    "  ljstate isotherm 1.2\n"
    "  ljstate isochore 0.7 -C tables\n"
    "  ljstate isobar 0.1\n"
    "\n"
    "Exit status: 0 on success, 1 when a calculation or a file fails, 2 on a\n"
    "usage error.\n";

// One line per potential of the registry: its key, what it is and the short
// names of its equations.
std::string EquationsByPotential() {
    std::string lines;
    for (const fdravel::models::PotentialInfo& p : fdravel::models::kPotentials) {
        std::string line = "  " + std::string(p.key);
        line.resize(std::max<std::size_t>(line.size() + 1, 11), ' ');
        line += std::string(p.description) + ":";
        const char* separator = " ";
        for (const fdravel::eos::Equation* e : fdravel::eos::EquationsOf(p.potential)) {
            line += separator;
            line += e->Name();
            separator = ", ";
        }
        lines += line + "\n";
    }
    return lines;
}

// The help with the commands on the equations of state after the window's.
std::string HelpText() {
    std::string help(kHelp);
    const std::string_view kNames = "EQUATIONS";
    help.replace(help.find(kNames), kNames.size(), EquationsByPotential());
    help.insert(help.find("\nOptions:"), ModelCommandsHelp());
    const std::string_view kOptions = "Options:\n";
    help.insert(help.find(kOptions) + kOptions.size(), std::string(kUnitOptionsHelp) +
                "                          (UNITS above is one of these two)\n");
    return help;
}

void Write(std::FILE* f, std::string_view s) { std::fwrite(s.data(), 1, s.size(), f); }

// Thrown for a command line that does not fit the usage.
struct UsageError {
    std::string message;
};

// "-" alone and a dash before a digit or a point are numbers, not options.
bool IsOption(std::string_view arg) {
    if (arg.size() < 2 || arg[0] != '-') return false;
    return !((arg[1] >= '0' && arg[1] <= '9') || arg[1] == '.');
}

enum class Command { kPoint, kIsotherm, kIsochore, kIsobar };

struct Invocation {
    Command command = Command::kPoint;
    bool tsv = false;
    std::optional<std::string> dir;
    std::vector<std::string> operands;
};

std::optional<Command> CommandNamed(std::string_view name) {
    if (name == "point") return Command::kPoint;
    if (name == "isotherm") return Command::kIsotherm;
    if (name == "isochore") return Command::kIsochore;
    if (name == "isobar") return Command::kIsobar;
    return std::nullopt;
}

Invocation Parse(const std::vector<std::string>& args) {
    if (args.empty()) throw UsageError{"missing command"};
    if (IsOption(args[0])) throw UsageError{"unknown option '" + fdravel::EscapeForMessage(args[0]) + "'"};
    const std::optional<Command> command = CommandNamed(args[0]);
    if (!command) throw UsageError{"unknown command '" + fdravel::EscapeForMessage(args[0]) + "'"};

    Invocation inv;
    inv.command = *command;
    const bool writesFiles = inv.command != Command::kPoint;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || !IsOption(arg)) {
            inv.operands.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--tsv" && !writesFiles) {
            inv.tsv = true;
        } else if (arg.rfind("-C", 0) == 0 && writesFiles) {
            if (inv.dir) throw UsageError{"-C given twice"};
            if (arg.size() > 2) {
                inv.dir = arg.substr(2);
            } else if (i + 1 < args.size()) {
                inv.dir = args[++i];
            } else {
                throw UsageError{"-C needs a directory"};
            }
        } else {
            throw UsageError{"unknown option '" + fdravel::EscapeForMessage(arg) + "' for " + args[0]};
        }
    }

    const std::size_t n = inv.operands.size();
    if (inv.command == Command::kPoint) {
        const bool fromInput = n == 1 && inv.operands[0] == "-";
        if (fromInput && !inv.tsv) throw UsageError{"reading points from standard input needs --tsv"};
        if (!fromInput && n != 2) throw UsageError{"point needs T and RHO"};
        if (!fromInput && (inv.operands[0] == "-" || inv.operands[1] == "-")) {
            throw UsageError{"'-' (standard input) stands alone: point --tsv -"};
        }
    } else {
        if (n != 1) throw UsageError{args[0] + " needs one number"};
        if (inv.dir && inv.dir->empty()) throw UsageError{"-C needs a directory"};
    }
    return inv;
}

int RunPoint(const Invocation& inv) {
    if (inv.operands.size() == 1) return RunTsvBatch(stdin, stdout, stderr);
    std::string out;
    if (inv.tsv) {
        AppendTsvHeader(out);
        AppendTsvRow(inv.operands[0], inv.operands[1], out);
    } else {
        out = FormatPointTable(inv.operands[0], inv.operands[1]);
    }
    Write(stdout, out);
    return kOk;
}

// The files of a table command, written by the window's own writers; a
// failure leaves as Error in English.
std::vector<fs::path> WriteTables(Command command, const std::string& text, const fs::path& dir) {
    try {
        switch (command) {
            case Command::kIsotherm: return {WriteIsothermFile(text, dir, ".")};
            case Command::kIsochore: return {WriteIsochoreFile(text, dir, ".")};
            case Command::kIsobar: return WriteIsobarFiles(text, dir, ".");
            case Command::kPoint: break;
        }
    } catch (const Exception& e) {
        switch (command) {
            case Command::kIsotherm: throw fdravel::Error(DescribeTableFailure(e, "isotherm", "T*", text));
            case Command::kIsochore: throw fdravel::Error(DescribeTableFailure(e, "isochore", "ρ*", text));
            default: throw fdravel::Error(DescribeTableFailure(e, "isobar", "p*", text));
        }
    }
    return {};
}

int RunTables(const Invocation& inv) {
    const fs::path dir = inv.dir ? fs::path(*inv.dir) : fs::path(".");
    const std::vector<fs::path> written = WriteTables(inv.command, inv.operands[0], dir);
    // Each name as the user would type it: bare, or below the DIR given, whose
    // control characters and bytes that are not UTF-8 are shown escaped
    // (escape_text.h). Not cut: the list names the files to open.
    std::string out;
    for (const fs::path& path : written) {
        out += fdravel::EscapeControls((inv.dir ? fs::path(*inv.dir) / path.filename() : path.filename()).string());
        out += '\n';
    }
    Write(stdout, out);
    return kOk;
}

int Run(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--") break;
        if (arg == "--help" || arg == "-h") {
            Write(stdout, HelpText());
            return kOk;
        }
        if (arg == "--version") {
            Write(stdout, "ljstate " FDRAVEL_VERSION "\n");
            return kOk;
        }
    }

    if (!args.empty()) {
        if (const ModelCommand* command = FindModelCommand(args[0])) {
            return command->run(std::vector<std::string>(args.begin() + 1, args.end()), stdin, stdout, stderr);
        }
    }

    Invocation inv;
    try {
        inv = Parse(args);
    } catch (const UsageError& e) {
        Write(stderr, "ljstate: " + e.message + "\nTry 'ljstate --help'.\n");
        return kUsage;
    }

    // Every message escapes what it repeats of the input; the last safeguard
    // against raw control characters.
    try {
        return inv.command == Command::kPoint ? RunPoint(inv) : RunTables(inv);
    } catch (const std::exception& e) {
        Write(stderr, "ljstate: " + fdravel::EscapeControls(e.what()) + "\n");
    }
    return kFailed;
}

}  // namespace

int main(int argc, char** argv) {
    const int status = Run(std::vector<std::string>(argv + 1, argv + argc));
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const std::string message = std::string("ljstate: standard output: ") + std::strerror(errno) + "\n";
        Write(stderr, message);
        return status == kUsage ? kUsage : kFailed;
    }
    return status;
}
