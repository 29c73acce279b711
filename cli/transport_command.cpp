// ljstate transport: the viscosity, thermal conductivity and self-diffusion
// coefficient of a transport model at states of the named equations.

#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/batch_input.h"
#include "cli/command_line.h"
#include "cli/model_commands.h"
#include "cli/text_table.h"
#include "cli/transport_note.h"
#include "cli/transport_options.h"
#include "cli/unit_options.h"
#include "fdravel/phase/standing.h"
#include "fdravel/transport/transport_at_state.h"
#include "fdravel/transport/transport_models.h"

namespace {

using fdravel::units::Dimension;

// The columns after eos: "T\trho\teta\tlambda\tD" in reduced units, each
// with its unit in SI units ("eta[mPa s]"), and the standing's.
std::string TsvHeaderIn(const Units& units, bool withStanding) {
    std::string header = "eos\t" + units.Column("T", Dimension::kTemperature) + '\t' +
                         units.Column("rho", Dimension::kMolarDensity) + '\t' +
                         units.Column("eta", Dimension::kViscosity) + '\t' +
                         units.Column("lambda", Dimension::kThermalConductivity) + '\t' +
                         units.Column("D", Dimension::kDiffusion);
    if (withStanding) header += "\tphase\tstability\tin_range\tnote";
    return header + '\n';
}

// Without --eos, the reference equation of the full potential.
constexpr std::string_view kDefaultEquation = "thol";

// One equation's standing, keeping what depends on T* alone for the next
// state at the same T*.
struct EquationEvaluator {
    const fdravel::eos::Equation* eq;
    fdravel::phase::StandingEvaluator standing;
};

// One row: the values and standing (transport_at_state.h) and the note.
struct TransportRow {
    fdravel::transport::TransportProperties values;
    std::string_view phase, stability;  // empty where the equation has no phase to classify by
    bool inRange = false;               // the equation's stated range and the model's both
    bool flagged = false;               // not stable, or outside a range
    std::string note;
    std::string why;  // why the state has no phase, if so
};

// The row of one state; throws fdravel::Error where the equation fails there.
TransportRow RowOf(const fdravel::transport::TransportModel& model, EquationEvaluator& e, double T, double rho) {
    const fdravel::transport::TransportAtState s = fdravel::transport::TransportWithStanding(model, e.standing, T, rho);
    TransportRow row;
    row.values = s.values;
    if (s.standing) {
        row.phase = fdravel::phase::PhaseName(s.standing->phase);
        row.stability = fdravel::phase::StabilityName(s.standing->stability);
    }
    row.inRange = s.inRange;
    row.flagged = !s.stable() || !s.inRange;
    row.note = TransportNote(s, e.eq->Name());
    row.why = s.unclassified;
    return row;
}

// The values in the output units of an equation of that potential.
fdravel::transport::TransportProperties InUnits(fdravel::transport::TransportProperties v, const Units& units,
                                                fdravel::models::Potential potential) {
    const auto convert = [&](std::optional<double>& x, Dimension d) {
        if (x) x = units.Out(d, *x, potential);
    };
    convert(v.eta, Dimension::kViscosity);
    convert(v.lambda, Dimension::kThermalConductivity);
    convert(v.D, Dimension::kDiffusion);
    return v;
}

void AppendValue(std::string& out, const std::optional<double>& value) {
    out += '\t';
    if (value) fdravel::AppendNumber(out, *value);
}

std::string Cell(const std::optional<double>& value) { return value ? fdravel::NumberText(*value) : std::string(); }

// How many rows of a batch were not stable or outside a range.
struct FlagCount {
    long long rows = 0, flagged = 0;
};

// One TSV row per equation; a failing equation leaves no row, and its
// message and a line end are added to report. Returns false if any failed.
bool AppendTsvRows(const fdravel::transport::TransportModel& model, std::vector<EquationEvaluator>& equations,
                   bool withPotential, const Units& units, const InputState& state, bool withStanding,
                   FlagCount& count, std::string& out, std::string& report) {
    bool ok = true;
    for (EquationEvaluator& e : equations) {
        try {
            const auto [T, rho] = Reduced(units, state, *e.eq);
            TransportRow row = RowOf(model, e, T, rho);
            row.values = InUnits(row.values, units, e.eq->info.potential);
            ++count.rows;
            if (row.flagged) ++count.flagged;
            out += e.eq->Name();
            if (withPotential) {
                out += '\t';
                out += e.eq->info.PotentialKey();
            }
            out += '\t';
            fdravel::AppendNumber(out, state.T);
            out += '\t';
            fdravel::AppendNumber(out, state.rho);
            AppendValue(out, row.values.eta);
            AppendValue(out, row.values.lambda);
            AppendValue(out, row.values.D);
            if (withStanding) {
                out += '\t';
                out += row.phase;
                out += '\t';
                out += row.stability;
                out += row.inRange ? "\tyes\t" : "\tno\t";
                out += row.note;
            }
            out += '\n';
        } catch (const fdravel::Error& failure) {
            report += failure.Message() + '\n';
            ok = false;
        }
    }
    return ok;
}

std::string FlagNote(const FlagCount& c) {
    if (c.flagged == 0) return {};
    return "ljstate: " + std::to_string(c.flagged) + " of " + std::to_string(c.rows) +
           " rows are not stable or outside a stated range; --standing shows which\n";
}

void Write(std::FILE* f, std::string_view s) { std::fwrite(s.data(), 1, s.size(), f); }

// One line per state and equation, the notes in the last column.
int ReadableTable(const fdravel::transport::TransportModel& model, std::vector<EquationEvaluator>& equations,
                  bool withPotential, const Units& units, const std::vector<InputState>& states, std::FILE* out,
                  std::FILE* err) {
    std::vector<std::vector<std::string>> rows;
    rows.push_back({"eos"});
    if (withPotential) rows[0].push_back("potential");
    rows[0].insert(rows[0].end(), {units.Label("T*", "T", Dimension::kTemperature),
                                   units.Label("ρ*", "ρ", Dimension::kMolarDensity),
                                   units.Label("η*", "η", Dimension::kViscosity),
                                   units.Label("λ*", "λ", Dimension::kThermalConductivity),
                                   units.Label("D*", "D", Dimension::kDiffusion), "phase", "stability", "in range",
                                   "note"});
    std::string report, unclassified;
    for (const InputState& state : states) {
        for (EquationEvaluator& e : equations) {
            try {
                const auto [T, rho] = Reduced(units, state, *e.eq);
                TransportRow row = RowOf(model, e, T, rho);
                row.values = InUnits(row.values, units, e.eq->info.potential);
                std::vector<std::string> cells{std::string(e.eq->Name())};
                if (withPotential) cells.emplace_back(e.eq->info.PotentialKey());
                cells.insert(cells.end(), {fdravel::NumberText(state.T), fdravel::NumberText(state.rho), Cell(row.values.eta),
                                           Cell(row.values.lambda), Cell(row.values.D), std::string(row.phase),
                                           std::string(row.stability), row.inRange ? "yes" : "no", row.note});
                rows.push_back(std::move(cells));
                if (!row.why.empty()) unclassified += "No phase for " + std::string(e.eq->Name()) + ": " + row.why + "\n";
            } catch (const fdravel::Error& failure) {
                report += failure.Message() + '\n';
            }
        }
    }
    std::string text;
    if (rows.size() > 1) {
        text = FormatTextTable(rows);
        text += "Model: " + std::string(model.fullName) + "; " + std::string(model.citation) + ".\n";
        text += "Range: " + std::string(model.range) + ".\n";
        std::vector<const fdravel::eos::Equation*> named;
        for (const EquationEvaluator& e : equations) named.push_back(e.eq);
        text += units.Note(named);
    }
    text += unclassified;
    Write(out, text);
    std::fflush(out);
    Write(err, report);
    return report.empty() ? 0 : 1;
}

}  // namespace

int RunTransportCommand(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err) {
    CommandLine cl;
    std::vector<const fdravel::eos::Equation*> equations;
    const fdravel::transport::TransportModel* model = nullptr;
    Units units;
    bool fromInput = false;
    try {
        std::set<std::string> valued = {"--eos", "--model"};
        valued.insert(kUnitOptions.begin(), kUnitOptions.end());
        cl = ParseCommandLine("transport", args, {"--tsv", "--standing"}, valued);
        equations = TransportEquationList(cl.values.count("--eos") ? cl.values["--eos"] : kDefaultEquation);
        units = Units::FromOptions(cl);
        units.RequireParametersFor(equations);
        model = cl.values.count("--model") ? &TransportModelNamed(cl.values["--model"])
                                           : &fdravel::transport::TransportModels().front();
        for (const fdravel::eos::Equation* eq : equations) {
            if (model->potential && *model->potential != eq->info.potential) {
                throw UsageError{fdravel::transport::ModelPotentialMismatch(*model, *eq).Message()};
            }
        }
        fromInput = cl.operands.size() == 1 && cl.operands[0] == "-";
        if (fromInput && !cl.flags.count("--tsv")) throw UsageError{"reading points from standard input needs --tsv"};
        if (!fromInput && (cl.operands.empty() || cl.operands.size() % 2 != 0)) {
            throw UsageError{"transport needs T and RHO (pairs of them)"};
        }
        if (cl.flags.count("--standing") && !cl.flags.count("--tsv")) {
            throw UsageError{"--standing goes with --tsv (the readable table always shows the standing)"};
        }
    } catch (const UsageError& e) {
        Write(err, "ljstate: " + e.message + "\nTry 'ljstate --help'.\n");
        return 2;
    }

    const bool withStanding = cl.flags.count("--standing") > 0;
    const bool withPotential = MixesPotentials(equations);
    const std::string header = TsvHeaderFor(TsvHeaderIn(units, withStanding), equations);
    std::vector<EquationEvaluator> evaluators;
    try {
        for (const fdravel::eos::Equation* eq : equations) evaluators.push_back({eq, fdravel::phase::StandingEvaluator(*eq)});
    } catch (const fdravel::Error& e) {
        Write(err, "ljstate: " + e.Message() + "\n");
        return 1;
    }
    FlagCount count;
    if (fromInput) {
        const int status = RunLineBatch(in, out, err, header, [&](std::string_view line, std::string& rows) {
            const auto fields = TwoFields(line, "T RHO");
            const InputState state = ReadState(units, fields[0], fields[1], equations);
            std::string report;
            if (!AppendTsvRows(*model, evaluators, withPotential, units, state, withStanding, count, rows, report)) {
                throw LineFailures(report);
            }
        });
        if (!withStanding) Write(err, FlagNote(count));
        return status;
    }

    // Every state is checked before anything is printed.
    std::vector<InputState> states;
    try {
        for (std::size_t i = 0; i < cl.operands.size(); i += 2) {
            states.push_back(ReadState(units, cl.operands[i], cl.operands[i + 1], equations));
        }
    } catch (const fdravel::Error& e) {
        Write(err, "ljstate: " + e.Message() + "\n");
        return 1;
    }
    if (!cl.flags.count("--tsv")) return ReadableTable(*model, evaluators, withPotential, units, states, out, err);

    std::string rows(header), report;
    bool ok = true;
    for (const InputState& state : states) {
        ok = AppendTsvRows(*model, evaluators, withPotential, units, state, withStanding, count, rows, report) && ok;
    }
    Write(out, rows);
    std::fflush(out);
    if (!withStanding) report += FlagNote(count);
    Write(err, report);
    return ok ? 0 : 1;
}
