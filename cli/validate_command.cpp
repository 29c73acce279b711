// ljstate validate: how far each equation lies from molecular simulation, as
// a table of deviations per equation, data set and quantity.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "cli/command_line.h"
#include "fdravel/simdata/csv_data_reader.h"
#include "fdravel/simdata/data_directory.h"
#include "fdravel/simdata/data_set.h"
#include "fdravel/validation/deviations.h"
#include "fdravel/common/escape_text.h"
#include "cli/model_commands.h"
#include "fdravel/validation/reference_data.h"
#include "fdravel/simdata/state_points.h"
#include "cli/text_table.h"

namespace {

constexpr std::string_view kSummaryTsvHeader = "eos\tdataset\tquantity\tn\tfailed\tmean_abs\tmax_abs\tunit\n";
constexpr std::string_view kPointsTsvHeader =
    "eos\tdataset\tquantity\tline\tT\trho\tsimulation\tequation\tdeviation\tunit\tuncertainty\t"
    "deviation_in_uncertainty\tmessage\n";

void Write(std::FILE* f, std::string_view s) { std::fwrite(s.data(), 1, s.size(), f); }

// Four significant digits for the tables a person reads; nothing for no value.
std::string Short(std::optional<double> x) {
    if (!x) return "";
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, *x, std::chars_format::general, 4);
    return std::string(buffer, r.ptr);
}

std::string Full(std::optional<double> x) {
    std::string s;
    if (x) fdravel::AppendNumber(s, *x);
    return s;
}

// A message in a tab-separated field: tabs and line breaks become blanks.
std::string Field(std::string s) {
    for (char& c : s) {
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    }
    return s;
}

std::string SummaryTsv(const fdravel::validation::Validation& v) {
    std::string text(kSummaryTsvHeader);
    for (const fdravel::validation::DeviationSummary& s : v.summaries) {
        text += s.eos + '\t' + s.dataset + '\t' + s.quantity + '\t' + std::to_string(s.n) + '\t' +
                std::to_string(s.failed) + '\t' + Full(s.meanAbs) + '\t' + Full(s.maxAbs) + '\t' +
                std::string(fdravel::validation::UnitName(s.unit)) + '\n';
    }
    return text;
}

std::string PointsTsv(const fdravel::validation::Validation& v) {
    std::string text(kPointsTsvHeader);
    for (const fdravel::validation::PointDeviation& d : v.points) {
        text += d.eos + '\t' + d.dataset + '\t' + d.quantity + '\t' + std::to_string(d.line) + '\t' + Full(d.T) +
                '\t' + Full(d.rho) + '\t' + Full(d.reference) + '\t' + Full(d.computed) + '\t' + Full(d.deviation) +
                '\t' + std::string(fdravel::validation::UnitName(d.unit)) + '\t' + Full(d.uncertainty) + '\t' +
                Full(d.deviationInUncertainty) + '\t' + Field(d.failure) + '\n';
    }
    return text;
}

std::string SummaryTable(const fdravel::validation::Validation& v) {
    bool anyUncertainty = false;
    for (const fdravel::validation::DeviationSummary& s : v.summaries) anyUncertainty = anyUncertainty || s.withUncertainty > 0;
    std::vector<std::vector<std::string>> rows;
    rows.push_back({"eos", "data set", "quantity", "n", "failed", "mean |dev|", "max |dev|", "unit"});
    if (anyUncertainty) {
        rows[0].insert(rows[0].end(), {"n with unc.", "mean |dev|/unc.", "max |dev|/unc."});
    }
    for (const fdravel::validation::DeviationSummary& s : v.summaries) {
        rows.push_back({s.eos, s.dataset, s.quantity, std::to_string(s.n), std::to_string(s.failed), Short(s.meanAbs),
                        Short(s.maxAbs), std::string(fdravel::validation::UnitName(s.unit))});
        if (anyUncertainty) {
            rows.back().insert(rows.back().end(), {std::to_string(s.withUncertainty), Short(s.meanAbsInUncertainty),
                                                   Short(s.maxAbsInUncertainty)});
        }
    }
    return FormatTextTable(rows);
}

std::string PointsTable(const fdravel::validation::Validation& v) {
    std::vector<std::vector<std::string>> rows;
    rows.push_back({"eos", "data set", "quantity", "line", "T", "rho", "simulation", "equation", "deviation", "unit",
                    "dev/unc.", "message"});
    for (const fdravel::validation::PointDeviation& d : v.points) {
        rows.push_back({d.eos, d.dataset, d.quantity, std::to_string(d.line), Short(d.T), Short(d.rho),
                        Short(d.reference), Short(d.computed), Short(d.deviation),
                        std::string(fdravel::validation::UnitName(d.unit)), Short(d.deviationInUncertainty), d.failure});
    }
    return FormatTextTable(rows);
}

// The shipped sets' sources in full; a user's file's name and source note
// escaped and cut like every echo of input (its origin is escaped already).
std::string SourceLines(const std::vector<const fdravel::simdata::DataSet*>& sets, bool own) {
    std::string text = "\nData sets:\n";
    for (const fdravel::simdata::DataSet* set : sets) {
        const std::string source = set->source();
        const std::string shown = source.empty() ? set->origin : own ? fdravel::EscapeForMessage(source) : source;
        text += "  " + (own ? fdravel::EscapeForMessage(set->name) : set->name) + ": " + shown + '\n';
    }
    return text;
}

}  // namespace

int RunValidateCommand(const std::vector<std::string>& args, std::FILE*, std::FILE* out, std::FILE* err) {
    CommandLine cl;
    std::vector<const fdravel::eos::Equation*> equations;
    try {
        cl = ParseCommandLine("validate", args, {"--tsv", "--points"}, {"--eos", "--data"});
        // Each equation meets only the data of its own potential, so every
        // equation is the default here.
        equations = EquationList(cl.values.count("--eos") ? cl.values["--eos"] : "all");
        if (!cl.operands.empty()) throw UsageError{"validate takes no operands"};
        if (cl.values.count("--data") && cl.values["--data"].empty()) throw UsageError{"--data needs a file name"};
    } catch (const UsageError& e) {
        Write(err, "ljstate: " + e.message + "\nTry 'ljstate --help'.\n");
        return 2;
    }

    fdravel::validation::Validation v;
    std::vector<const fdravel::simdata::DataSet*> sets;
    std::optional<fdravel::validation::ReferenceData> shipped;
    std::optional<fdravel::simdata::DataSet> own;
    try {
        if (cl.values.count("--data")) {
            own = fdravel::simdata::ReadDataFile(cl.values["--data"]);
            // The file's name is echoed in every row of the tables: escaped.
            const std::string name = fdravel::EscapeForMessage(own->name);
            const fdravel::models::Potential potential = fdravel::validation::PotentialOf(*own);
            if (cl.flags.count("--points")) {
                v = fdravel::validation::ValidateStatePoints(equations, name, fdravel::simdata::StatePoints(*own), potential);
            } else {
                // Without the points, memory stays that of the file's table.
                v.summaries = fdravel::validation::SummarizeStatePoints(equations, name, *own, potential);
            }
            sets = {&*own};
        } else {
            shipped = fdravel::validation::LoadReferenceData(fdravel::simdata::FindDataDirectory());
            v = fdravel::validation::ValidateAgainstReference(equations, *shipped);
            // The sources of the sets the table has rows for, in the table's order.
            for (const fdravel::validation::DeviationSummary& s : v.summaries) {
                for (const fdravel::simdata::DataSet* set : shipped->sets()) {
                    if (set->name == s.dataset && std::find(sets.begin(), sets.end(), set) == sets.end())
                        sets.push_back(set);
                }
            }
        }
    } catch (const std::exception& e) {
        // A data file that cannot be read or has a fault, or no data directory.
        Write(err, std::string("ljstate: ") + e.what() + "\n");
        return 1;
    }

    if (v.summaries.empty()) {
        Write(err, "ljstate: no equation of the list describes the potential of the data; the data sets name "
                   "theirs in the line '# potential:' (see ljstate eos)\n");
        return 1;
    }
    const bool tsv = cl.flags.count("--tsv") > 0;
    const bool points = cl.flags.count("--points") > 0;
    std::string text;
    if (tsv) {
        text = points ? PointsTsv(v) : SummaryTsv(v);
    } else {
        text = SummaryTable(v);
        if (points) text += '\n' + PointsTable(v);
        text += SourceLines(sets, own.has_value());
        bool anyFailed = false;
        for (const fdravel::validation::DeviationSummary& s : v.summaries) anyFailed = anyFailed || s.failed > 0;
        if (anyFailed && !points) text += "\nWhere an equation failed, --points gives its message.\n";
    }
    Write(out, text);
    return 0;
}
