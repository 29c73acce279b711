// ljstate props: every property of the property set by each equation.

#include <cmath>
#include <string>

#include "command_line.h"
#include "batch_input.h"
#include "model_commands.h"
#include "properties.h"
#include "text_table.h"

namespace {

constexpr std::string_view kTsvHeader =
    "eos\tT\trho\tp\tZ\ta_r\tu_r\ts_r\tmu_r\th\tcv\tcp\tw\tkappa_T\talpha_p\tmu_JT\tB2\n";

// One row per equation; a failing equation leaves no row, and its message
// (which names it) and a line end are added to report. Returns false if any
// failed.
bool AppendTsvRows(std::vector<eos::PropertyEvaluator>& equations, double T, double rho, std::string& out,
                   std::string& report) {
    bool ok = true;
    for (eos::PropertyEvaluator& properties : equations) {
        const eos::Equation* eq = &properties.equation();
        try {
            const eos::Properties p = properties(T, rho);
            out += eq->Name();
            out += '\t';
            AppendNumber(out, T);
            out += '\t';
            AppendNumber(out, rho);
            for (const eos::PropertyKey& k : eos::kPropertyKeys) {
                out += '\t';
                AppendNumber(out, p.*k.member);
            }
            out += '\n';
        } catch (const Error& e) {
            report += e.Message() + '\n';
            ok = false;
        }
    }
    return ok;
}

void Write(std::FILE* f, std::string_view s) { std::fwrite(s.data(), 1, s.size(), f); }

int ReadableTable(const std::vector<const eos::Equation*>& equations, double T, double rho, std::FILE* out,
                  std::FILE* err) {
    std::vector<std::vector<std::string>> rows(1 + eos::kPropertyKeys.size());
    rows[0].push_back("");
    for (std::size_t i = 0; i < eos::kPropertyKeys.size(); ++i) {
        rows[i + 1].push_back(std::string(eos::kPropertyKeys[i].label));
    }
    std::string report, outside;
    for (const eos::Equation* eq : equations) {
        try {
            const eos::Properties p = eos::ComputeProperties(*eq, T, rho);
            rows[0].push_back(std::string(eq->Name()));
            for (std::size_t i = 0; i < eos::kPropertyKeys.size(); ++i) {
                rows[i + 1].push_back(NumberText(p.*eos::kPropertyKeys[i].member));
            }
            if (!models::InsideRange(eq->info.range, T, rho, p.p)) {
                outside += outside.empty() ? "" : ", ";
                outside += std::string(eq->Name()) + " (" + std::string(eq->info.range.text) + ")";
            }
        } catch (const Error& e) {
            report += e.Message() + '\n';
        }
    }
    std::string text = rows[0].size() > 1 ? FormatTextTable(rows) : std::string();
    if (!outside.empty()) text += "Outside the stated range: " + outside + "\n";
    Write(out, text);
    std::fflush(out);
    Write(err, report);
    return report.empty() ? 0 : 1;
}

}  // namespace

int RunPropsCommand(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err) {
    CommandLine cl;
    std::vector<const eos::Equation*> equations;
    bool fromInput = false;
    try {
        cl = ParseCommandLine("props", args, {"--tsv"}, {"--eos"});
        equations = EquationList(cl.values.count("--eos") ? cl.values["--eos"] : "all");
        fromInput = cl.operands.size() == 1 && cl.operands[0] == "-";
        if (fromInput && !cl.flags.count("--tsv")) throw UsageError{"reading points from standard input needs --tsv"};
        if (!fromInput && cl.operands.size() != 2) throw UsageError{"props needs T and RHO"};
    } catch (const UsageError& e) {
        Write(err, "ljstate: " + e.message + "\nTry 'ljstate --help'.\n");
        return 2;
    }

    // Batches mostly run along isotherms: each equation's evaluator keeps B2
    // of the last temperature.
    std::vector<eos::PropertyEvaluator> evaluators;
    for (const eos::Equation* eq : equations) evaluators.emplace_back(*eq);
    if (fromInput) {
        return RunLineBatch(in, out, err, kTsvHeader, [&](std::string_view line, std::string& rows) {
            const auto fields = TwoFields(line, "T RHO");
            const double T = ReadNumber(fields[0], "T*");
            const double rho = ReadNumber(fields[1], "ρ*");
            RequireFluidState(T, fields[0], rho, fields[1]);
            std::string report;
            if (!AppendTsvRows(evaluators, T, rho, rows, report)) throw LineFailures(report);
        });
    }

    double T = 0, rho = 0;
    try {
        T = ReadNumber(cl.operands[0], "T*");
        rho = ReadNumber(cl.operands[1], "ρ*");
        RequireFluidState(T, cl.operands[0], rho, cl.operands[1]);
    } catch (const Error& e) {
        Write(err, "ljstate: " + e.Message() + "\n");
        return 1;
    }
    if (!cl.flags.count("--tsv")) return ReadableTable(equations, T, rho, out, err);

    std::string rows(kTsvHeader), report;
    const bool ok = AppendTsvRows(evaluators, T, rho, rows, report);
    Write(out, rows);
    std::fflush(out);
    Write(err, report);
    return ok ? 0 : 1;
}
