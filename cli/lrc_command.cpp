// ljstate lrc --rc RC RHO...: the analytic long-range corrections per
// particle of a Lennard-Jones simulation truncated at r_c.

#include <cmath>
#include <string>

#include "cli/command_line.h"
#include "fdravel/eos/long_range_corrections.h"
#include "cli/model_commands.h"
#include "cli/text_table.h"

namespace {

void Write(std::FILE* f, std::string_view s) { std::fwrite(s.data(), 1, s.size(), f); }

}  // namespace

int RunLrcCommand(const std::vector<std::string>& args, std::FILE*, std::FILE* out, std::FILE* err) {
    CommandLine cl;
    double rc = 0;
    try {
        cl = ParseCommandLine("lrc", args, {"--tsv"}, {"--rc"});
        if (!cl.values.count("--rc")) throw UsageError{"lrc needs --rc RC"};
        if (cl.operands.empty()) throw UsageError{"lrc needs at least one density RHO"};
        const std::string& text = cl.values["--rc"];
        try {
            rc = fdravel::ReadNumber(text, "--rc");
        } catch (const fdravel::Error& e) {
            throw UsageError{e.Message()};
        }
        if (!std::isfinite(rc) || !(rc > 0)) {
            throw UsageError{"--rc = '" + fdravel::Quoted(text) + "' is not a finite positive cut-off radius r_c/σ"};
        }
    } catch (const UsageError& e) {
        Write(err, "ljstate: " + e.message + "\nTry 'ljstate --help'.\n");
        return 2;
    }
    // Every density is read before anything is printed: a bad one changes
    // nothing else.
    std::vector<double> densities;
    try {
        for (const std::string& text : cl.operands) {
            const double rho = fdravel::ReadNumber(text, "ρ*");
            if (!std::isfinite(rho)) throw fdravel::InputError("ρ* = " + fdravel::Quoted(text) + " is not finite");
            if (rho < 0) throw fdravel::InputError("ρ* = " + fdravel::Quoted(text) + " is negative");
            densities.push_back(rho);
        }
    } catch (const fdravel::Error& e) {
        Write(err, "ljstate: " + e.Message() + "\n");
        return 1;
    }

    // A density whose corrections overflow gets no row but a message; the
    // others are printed.
    const bool tsv = cl.flags.count("--tsv") > 0;
    std::string text = tsv ? "rc\trho\tu_lrc\tp_lrc\tmu_lrc\n" : "";
    std::string report;
    std::vector<std::vector<std::string>> table{{"r_c/σ", "ρ*", "u_lrc*", "p_lrc*", "μ_lrc*"}};
    for (double rho : densities) {
        fdravel::eos::TailCorrections c{};
        try {
            c = fdravel::eos::LongRangeCorrections(rc, rho);
        } catch (const fdravel::Error& e) {
            report += "ljstate: " + e.Message() + "\n";
            continue;
        }
        if (tsv) {
            for (double x : {rc, rho, c.u, c.p}) {
                fdravel::AppendNumber(text, x);
                text += '\t';
            }
            fdravel::AppendNumber(text, c.mu);
            text += '\n';
        } else {
            table.push_back({fdravel::NumberText(rc), fdravel::NumberText(rho), fdravel::NumberText(c.u), fdravel::NumberText(c.p), fdravel::NumberText(c.mu)});
        }
    }
    if (!tsv) text = table.size() > 1 ? FormatTextTable(table) : std::string();
    Write(out, text);
    std::fflush(out);
    Write(err, report);
    return report.empty() ? 0 : 1;
}
