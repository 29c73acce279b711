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
#include "cli/validate_transport.h"

namespace {

constexpr std::string_view kSummaryTsvHeader = "eos\tdataset\tquantity\tn\tfailed\tmean_abs\tmax_abs\tunit\n";
constexpr std::string_view kPointsTsvHeader =
    "eos\tdataset\tquantity\tline\tT\trho\tsimulation\tequation\tdeviation\tunit\tuncertainty\t"
    "deviation_in_uncertainty\tmessage\n";

void Write(std::FILE* f, std::string_view s) { std::fwrite(s.data(), 1, s.size(), f); }

// A data set's name, source or file as every echo is shown: escaped (a tab or
// line break too, so that no table is split) and cut (escape_text.h). The
// names of the shipped sets read as they are.
std::string Shown(std::string_view text) { return fdravel::EscapeForMessage(text); }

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
        text += s.eos + '\t' + Shown(s.dataset) + '\t' + s.quantity + '\t' + std::to_string(s.n) + '\t' +
                std::to_string(s.failed) + '\t' + FullNumberCell(s.meanAbs) + '\t' + FullNumberCell(s.maxAbs) + '\t' +
                std::string(fdravel::validation::UnitName(s.unit)) + '\n';
    }
    return text;
}

std::string PointsTsv(const fdravel::validation::Validation& v) {
    std::string text(kPointsTsvHeader);
    for (const fdravel::validation::PointDeviation& d : v.points) {
        text += d.eos + '\t' + Shown(d.dataset) + '\t' + d.quantity + '\t' + std::to_string(d.line) + '\t' + FullNumberCell(d.T) +
                '\t' + FullNumberCell(d.rho) + '\t' + FullNumberCell(d.reference) + '\t' + FullNumberCell(d.computed) + '\t' + FullNumberCell(d.deviation) +
                '\t' + std::string(fdravel::validation::UnitName(d.unit)) + '\t' + FullNumberCell(d.uncertainty) + '\t' +
                FullNumberCell(d.deviationInUncertainty) + '\t' + Field(d.failure) + '\n';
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
        rows.push_back({s.eos, Shown(s.dataset), s.quantity, std::to_string(s.n), std::to_string(s.failed), ShortNumberCell(s.meanAbs),
                        ShortNumberCell(s.maxAbs), std::string(fdravel::validation::UnitName(s.unit))});
        if (anyUncertainty) {
            rows.back().insert(rows.back().end(), {std::to_string(s.withUncertainty), ShortNumberCell(s.meanAbsInUncertainty),
                                                   ShortNumberCell(s.maxAbsInUncertainty)});
        }
    }
    return FormatTextTable(rows);
}

std::string PointsTable(const fdravel::validation::Validation& v) {
    std::vector<std::vector<std::string>> rows;
    rows.push_back({"eos", "data set", "quantity", "line", "T", "rho", "simulation", "equation", "deviation", "unit",
                    "dev/unc.", "message"});
    for (const fdravel::validation::PointDeviation& d : v.points) {
        rows.push_back({d.eos, Shown(d.dataset), d.quantity, std::to_string(d.line), ShortNumberCell(d.T), ShortNumberCell(d.rho),
                        ShortNumberCell(d.reference), ShortNumberCell(d.computed), ShortNumberCell(d.deviation),
                        std::string(fdravel::validation::UnitName(d.unit)), ShortNumberCell(d.deviationInUncertainty), d.failure});
    }
    return FormatTextTable(rows);
}

// Each set's name and its source note, or its file where it has none. The
// data directory (FDRAVEL_DATA_DIR) may hold anyone's files: every set is
// shown as a user's own file is.
std::string SourceLines(const std::vector<const fdravel::simdata::DataSet*>& sets) {
    std::string text = "\nData sets:\n";
    for (const fdravel::simdata::DataSet* set : sets) {
        const std::string source = set->source();
        text += "  " + Shown(set->name) + ": " + Shown(source.empty() ? set->origin : source) + '\n';
    }
    return text;
}

}  // namespace

int RunValidateCommand(const std::vector<std::string>& args, std::FILE*, std::FILE* out, std::FILE* err) {
    CommandLine cl;
    std::vector<const fdravel::eos::Equation*> equations;
    try {
        cl = ParseCommandLine("validate", args, {"--tsv", "--points", "--transport"}, {"--eos", "--data", "--model"});
        if (!cl.operands.empty()) throw UsageError{"validate takes no operands"};
        if (cl.values.count("--data") && cl.values["--data"].empty()) throw UsageError{"--data needs a file name"};
        if (cl.values.count("--model") && !cl.flags.count("--transport")) {
            throw UsageError{"--model goes with --transport"};
        }
        // Each equation meets only the data of its own potential, so every
        // equation is the default here.
        if (!cl.flags.count("--transport")) {
            equations = EquationList(cl.values.count("--eos") ? cl.values["--eos"] : "all");
        }
    } catch (const UsageError& e) {
        Write(err, "ljstate: " + e.message + "\nTry 'ljstate --help'.\n");
        return 2;
    }
    if (cl.flags.count("--transport")) return RunTransportValidation(cl, out, err);

    // Without --points only the sums are kept: a state point set is scored in
    // parts, whether it is a user's file or in the data directory, and memory
    // stays that of the data's tables.
    const bool points = cl.flags.count("--points") > 0;
    fdravel::validation::Validation v;
    std::vector<const fdravel::simdata::DataSet*> sets;
    std::optional<fdravel::validation::ReferenceData> shipped;
    std::vector<fdravel::simdata::DataSet> read;
    std::optional<fdravel::simdata::DataSet> own;
    try {
        if (cl.values.count("--data")) {
            own = fdravel::simdata::ReadDataFile(cl.values["--data"]);
            const fdravel::models::Potential potential = fdravel::validation::PotentialOf(*own);
            if (points) {
                v = fdravel::validation::ValidateStatePoints(equations, own->name, fdravel::simdata::StatePoints(*own),
                                                             potential);
            } else {
                v.summaries = fdravel::validation::SummarizeStatePoints(equations, own->name, *own, potential);
            }
            sets = {&*own};
        } else {
            const std::filesystem::path directory = fdravel::simdata::FindDataDirectory();
            std::vector<const fdravel::simdata::DataSet*> all;
            if (points) {
                shipped = fdravel::validation::LoadReferenceData(directory);
                v = fdravel::validation::ValidateAgainstReference(equations, *shipped);
                all = shipped->sets();
            } else {
                read = fdravel::simdata::ReadDataDirectory(directory);
                v.summaries = fdravel::validation::SummarizeDataSets(equations, read);
                for (const fdravel::simdata::DataSet& set : read) all.push_back(&set);
            }
            // The sources of the sets the table has rows for, in the table's order.
            for (const fdravel::validation::DeviationSummary& s : v.summaries) {
                for (const fdravel::simdata::DataSet* set : all) {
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
    std::string text;
    if (tsv) {
        text = points ? PointsTsv(v) : SummaryTsv(v);
    } else {
        text = SummaryTable(v);
        if (points) text += '\n' + PointsTable(v);
        text += SourceLines(sets);
        bool anyFailed = false;
        for (const fdravel::validation::DeviationSummary& s : v.summaries) anyFailed = anyFailed || s.failed > 0;
        if (anyFailed && !points) text += "\nWhere an equation failed, --points gives its message.\n";
    }
    Write(out, text);
    return 0;
}
