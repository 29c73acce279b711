// ljstate density T P and density --tsv -: the density of the stable phase
// of each equation at (T*, p*), and the name of that phase.

#include <cmath>

#include "cli/batch_input.h"
#include "fdravel/phase/density_from_pressure.h"
#include "cli/model_commands.h"
#include "cli/phase_command_common.h"
#include "cli/text_table.h"

namespace {

constexpr std::string_view kTsvHeader = "eos\tT\tp\trho\tphase\n";

// The rows of one state point: (rho, phase) per equation, two rows
// ("saturated liquid", "saturated vapour") where the point lies on the
// saturation line. A failing equation is reported in report.
std::vector<std::pair<const fdravel::eos::Equation*, std::vector<std::pair<double, std::string>>>> Solve(
    const std::vector<const fdravel::eos::Equation*>& equations, double T, double p, fdravel::phase::Solver solver, std::string& report) {
    std::vector<std::pair<const fdravel::eos::Equation*, std::vector<std::pair<double, std::string>>>> rows;
    for (const fdravel::eos::Equation* eq : equations) {
        try {
            const fdravel::phase::DensityResult d = fdravel::phase::DensityFromPressure(*eq, T, p, solver);
            if (d.phase == fdravel::phase::Phase::Saturated) {
                rows.push_back({eq, {{d.rho, "saturated liquid"}, {d.rhoVap, "saturated vapour"}}});
            } else {
                rows.push_back({eq, {{d.rho, std::string(fdravel::phase::PhaseKey(d.phase))}}});
            }
        } catch (const fdravel::Error& e) {
            report += e.Message() + '\n';
        }
    }
    return rows;
}

void AppendTsvRows(const std::vector<const fdravel::eos::Equation*>& equations, double T, double p, fdravel::phase::Solver solver,
                   std::string& out, std::string& report) {
    const bool withPotential = MixesPotentials(equations);
    for (const auto& [eq, results] : Solve(equations, T, p, solver, report)) {
        for (const auto& [rho, phaseName] : results) {
            out += eq->Name();
            if (withPotential) {
                out += '\t';
                out += eq->info.PotentialKey();
            }
            AppendFields(out, {T, p, rho});
            out += '\t';
            out += phaseName;
            out += '\n';
        }
    }
}

}  // namespace

int RunDensityCommand(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err) {
    const std::optional<PhaseCommand> c = ParsePhaseCommand("density", args, {}, err);
    if (!c) return 2;
    const std::vector<std::string>& operands = c->line.operands;
    const bool fromInput = operands.size() == 1 && operands[0] == "-";
    if ((fromInput && !c->tsv) || (!fromInput && operands.size() != 2)) {
        WriteText(err, std::string("ljstate: ") +
                           (fromInput ? "reading points from standard input needs --tsv" : "density needs T and P") +
                           "\nTry 'ljstate --help'.\n");
        return 2;
    }

    if (fromInput) {
        const std::string header = TsvHeaderFor(kTsvHeader, c->equations);
        return RunLineBatch(in, out, err, header, [&](std::string_view line, std::string& rows) {
            const auto fields = TwoFields(line, "T P");
            const double T = fdravel::ReadNumber(fields[0], "T*");
            const double p = fdravel::ReadNumber(fields[1], "p*");
            fdravel::RequirePositiveTemperature(T, fields[0]);
            fdravel::RequirePositivePressure(p, fields[1]);
            std::string report;
            AppendTsvRows(c->equations, T, p, c->solver, rows, report);
            if (!report.empty()) throw LineFailures(report);
        });
    }

    double T = 0, p = 0;
    try {
        T = fdravel::ReadNumber(operands[0], "T*");
        p = fdravel::ReadNumber(operands[1], "p*");
        fdravel::RequirePositiveTemperature(T, operands[0]);
        fdravel::RequirePositivePressure(p, operands[1]);
    } catch (const fdravel::Error& e) {
        WriteText(err, "ljstate: " + e.Message() + "\n");
        return 1;
    }
    std::string text, report;
    if (c->tsv) {
        text = TsvHeaderFor(kTsvHeader, c->equations);
        AppendTsvRows(c->equations, T, p, c->solver, text, report);
    } else {
        const bool withPotential = MixesPotentials(c->equations);
        std::vector<std::vector<std::string>> table{{"eos", "T*", "p*", "ρ*", "phase"}};
        if (withPotential) table[0].insert(table[0].begin() + 1, "potential");
        for (const auto& [eq, results] : Solve(c->equations, T, p, c->solver, report)) {
            for (const auto& [rho, phaseName] : results) {
                table.push_back({std::string(eq->Name()), fdravel::NumberText(T), fdravel::NumberText(p), fdravel::NumberText(rho), phaseName});
                if (withPotential) table.back().insert(table.back().begin() + 1, std::string(eq->info.PotentialKey()));
            }
        }
        if (table.size() > 1) text = FormatTextTable(table);
    }
    WriteText(out, text);
    std::fflush(out);
    WriteText(err, report);
    return report.empty() ? 0 : 1;
}
