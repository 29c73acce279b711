// ljstate props: every property of the property set by each equation.

#include <cmath>
#include <string>

#include "cli/command_line.h"
#include "cli/batch_input.h"
#include "cli/unit_options.h"
#include "cli/model_commands.h"
#include "fdravel/eos/properties.h"
#include "fdravel/phase/standing.h"
#include "cli/text_table.h"

namespace {

using fdravel::units::Dimension;

// "eos\tT\trho\tp\tZ\t...\tB2", each column with its unit in SI units,
// then with withStanding "\tphase\tstability\tin_range"; a line end.
std::string TsvHeaderIn(const Units& units, bool withStanding) {
    std::string header = "eos\t" + units.Column("T", Dimension::kTemperature) + '\t' +
                         units.Column("rho", Dimension::kMolarDensity);
    for (const fdravel::eos::PropertyKey& k : fdravel::eos::kPropertyKeys) {
        header += '\t';
        header += units.Column(k.key, fdravel::units::DimensionOf(k.member));
    }
    if (withStanding) header += "\tphase\tstability\tin_range";
    header += '\n';
    return header;
}

// One equation's evaluators: its properties and its standing, each keeping
// what depends on T* alone for the next state at the same T*.
struct EquationEvaluators {
    explicit EquationEvaluators(const fdravel::eos::Equation& eq) : properties(eq), standing(eq) {}
    fdravel::eos::PropertyEvaluator properties;
    fdravel::phase::StandingEvaluator standing;
};

// The standing of a state as its three table fields; phase and stability are
// empty where the equation has no vapour-liquid equilibrium to classify by
// (why in why).
struct StandingFields {
    std::string_view phase, stability;
    bool inRange;
    bool standing;  // stable and in range
    std::string why;
};

StandingFields StandingOf(fdravel::phase::StandingEvaluator& standing, double T, double rho, double p) {
    try {
        const fdravel::phase::Standing s = standing(T, rho, p);
        return {fdravel::phase::PhaseName(s.phase), fdravel::phase::StabilityName(s.stability), s.inRange,
                s.stability == fdravel::phase::Stability::kStable && s.inRange, {}};
    } catch (const fdravel::Error& e) {
        return {{}, {}, fdravel::models::InsideRange(standing.equation().info.range, T, rho, p), false, e.Message()};
    }
}

// How many rows of a batch were not stable or outside their range.
struct StandingCount {
    long long rows = 0, flagged = 0;
};

// One row per equation; a failing equation leaves no row, and its message
// (which names it) and a line end are added to report. Returns false if any
// failed. With withPotential the potential's key follows the name; with
// withStanding the three standing fields follow B2. T and rho are written as
// given, the properties in the units chosen.
bool AppendTsvRows(std::vector<EquationEvaluators>& equations, bool withPotential, const Units& units,
                   const InputState& state, bool withStanding, StandingCount& count, std::string& out,
                   std::string& report) {
    bool ok = true;
    for (EquationEvaluators& e : equations) {
        const fdravel::eos::Equation* eq = &e.properties.equation();
        try {
            const auto [T, rho] = Reduced(units, state, *eq);
            const fdravel::eos::Properties p = e.properties(T, rho);
            const fdravel::eos::Properties written =
                units.si() ? fdravel::units::PropertiesInSi(p, units.ParametersFor(eq->info.potential)) : p;
            const StandingFields s = StandingOf(e.standing, T, rho, p.p);
            ++count.rows;
            if (!s.standing) ++count.flagged;
            out += eq->Name();
            out += '\t';
            if (withPotential) {
                out += eq->info.PotentialKey();
                out += '\t';
            }
            fdravel::AppendNumber(out, state.T);
            out += '\t';
            fdravel::AppendNumber(out, state.rho);
            for (const fdravel::eos::PropertyKey& k : fdravel::eos::kPropertyKeys) {
                out += '\t';
                fdravel::AppendNumber(out, written.*k.member);
            }
            if (withStanding) {
                out += '\t';
                out += s.phase;
                out += '\t';
                out += s.stability;
                out += s.inRange ? "\tyes" : "\tno";
            }
            out += '\n';
        } catch (const fdravel::Error& e) {
            report += e.Message() + '\n';
            ok = false;
        }
    }
    return ok;
}

// The one line on standard error after a TSV batch without --standing.
std::string StandingNote(const StandingCount& c) {
    if (c.flagged == 0) return {};
    return "ljstate: " + std::to_string(c.flagged) + " of " + std::to_string(c.rows) +
           " rows are not stable or outside their equation's stated range; --standing shows which\n";
}

void Write(std::FILE* f, std::string_view s) { std::fwrite(s.data(), 1, s.size(), f); }

int ReadableTable(const std::vector<const fdravel::eos::Equation*>& equations, const Units& units,
                  const InputState& state, std::FILE* out, std::FILE* err) {
    // Where the equations mix potentials, a row "potential" follows the names.
    const std::size_t first = MixesPotentials(equations) ? 2 : 1;
    const std::size_t n = fdravel::eos::kPropertyKeys.size();
    std::vector<std::vector<std::string>> rows(first + n + 3);
    rows[0].push_back("");
    if (first == 2) rows[1].push_back("potential");
    for (std::size_t i = 0; i < n; ++i) {
        const fdravel::eos::PropertyKey& k = fdravel::eos::kPropertyKeys[i];
        rows[first + i].push_back(units.Label(k.label, k.key, fdravel::units::DimensionOf(k.member)));
    }
    rows[first + n].push_back("phase");
    rows[first + n + 1].push_back("stability");
    rows[first + n + 2].push_back("in range");
    std::string report, outside, unclassified;
    for (const fdravel::eos::Equation* eq : equations) {
        try {
            const auto [T, rho] = Reduced(units, state, *eq);
            const fdravel::eos::Properties p = fdravel::eos::ComputeProperties(*eq, T, rho);
            const fdravel::eos::Properties written =
                units.si() ? fdravel::units::PropertiesInSi(p, units.ParametersFor(eq->info.potential)) : p;
            fdravel::phase::StandingEvaluator standing(*eq);
            const StandingFields s = StandingOf(standing, T, rho, p.p);
            rows[0].push_back(std::string(eq->Name()));
            if (first == 2) rows[1].emplace_back(eq->info.PotentialKey());
            for (std::size_t i = 0; i < n; ++i) {
                rows[first + i].push_back(fdravel::NumberText(written.*fdravel::eos::kPropertyKeys[i].member));
            }
            rows[first + n].push_back(std::string(s.phase));
            rows[first + n + 1].push_back(std::string(s.stability));
            rows[first + n + 2].push_back(s.inRange ? "yes" : "no");
            if (!s.why.empty()) unclassified += "No phase for " + std::string(eq->Name()) + ": " + s.why + "\n";
            if (!fdravel::models::InsideRange(eq->info.range, T, rho, p.p)) {
                outside += outside.empty() ? "" : ", ";
                outside += std::string(eq->Name()) + " (" + std::string(eq->info.range.text) + ")";
            }
        } catch (const fdravel::Error& e) {
            report += e.Message() + '\n';
        }
    }
    std::string text = rows[0].size() > 1 ? FormatTextTable(rows) : std::string();
    if (!outside.empty()) text += "Outside the stated range: " + outside + "\n";
    text += unclassified;
    if (rows[0].size() > 1) text += units.Note(equations);
    Write(out, text);
    std::fflush(out);
    Write(err, report);
    return report.empty() ? 0 : 1;
}

}  // namespace

int RunPropsCommand(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err) {
    CommandLine cl;
    std::vector<const fdravel::eos::Equation*> equations;
    Units units;
    bool fromInput = false;
    try {
        std::set<std::string> valued = kUnitOptions;
        valued.insert("--eos");
        cl = ParseCommandLine("props", args, {"--tsv", "--standing"}, valued);
        equations = EquationList(cl.values.count("--eos") ? cl.values["--eos"] : fdravel::eos::kDefaultEquationList);
        units = Units::FromOptions(cl);
        units.RequireParametersFor(equations);
        fromInput = cl.operands.size() == 1 && cl.operands[0] == "-";
        if (fromInput && !cl.flags.count("--tsv")) throw UsageError{"reading points from standard input needs --tsv"};
        if (!fromInput && cl.operands.size() != 2) throw UsageError{"props needs T and RHO"};
        if (cl.flags.count("--standing") && !cl.flags.count("--tsv")) {
            throw UsageError{"--standing goes with --tsv (the readable table always shows the standing)"};
        }
    } catch (const UsageError& e) {
        Write(err, "ljstate: " + e.message + "\nTry 'ljstate --help'.\n");
        return 2;
    }

    // Batches mostly run along isotherms: each equation's evaluators keep B2
    // and the vapour-liquid bounds of the last temperature.
    const bool withStanding = cl.flags.count("--standing") > 0;
    const bool withPotential = MixesPotentials(equations);
    const std::string header = TsvHeaderFor(TsvHeaderIn(units, withStanding), equations);
    std::vector<EquationEvaluators> evaluators;
    StandingCount count;
    if (fromInput) {
        try {
            for (const fdravel::eos::Equation* eq : equations) evaluators.emplace_back(*eq);
        } catch (const fdravel::Error& e) {
            Write(err, "ljstate: " + e.Message() + "\n");
            return 1;
        }
        const int status = RunLineBatch(in, out, err, header, [&](std::string_view line, std::string& rows) {
            const auto fields = TwoFields(line, "T RHO");
            const InputState state = ReadState(units, fields[0], fields[1], equations);
            std::string report;
            if (!AppendTsvRows(evaluators, withPotential, units, state, withStanding, count, rows, report)) {
                throw LineFailures(report);
            }
        });
        if (!withStanding) Write(err, StandingNote(count));
        return status;
    }

    InputState state{};
    try {
        state = ReadState(units, cl.operands[0], cl.operands[1], equations);
    } catch (const fdravel::Error& e) {
        Write(err, "ljstate: " + e.Message() + "\n");
        return 1;
    }
    if (!cl.flags.count("--tsv")) return ReadableTable(equations, units, state, out, err);

    std::string rows(header), report;
    bool ok = true;
    try {
        for (const fdravel::eos::Equation* eq : equations) evaluators.emplace_back(*eq);
        ok = AppendTsvRows(evaluators, withPotential, units, state, withStanding, count, rows, report);
    } catch (const fdravel::Error& e) {
        report += e.Message() + '\n';
        ok = false;
    }
    Write(out, rows);
    std::fflush(out);
    if (!withStanding) report += StandingNote(count);
    Write(err, report);
    return ok ? 0 : 1;
}
