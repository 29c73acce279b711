#include "cli/validate_transport.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/text_table.h"
#include "cli/transport_options.h"
#include "fdravel/common/escape_text.h"
#include "fdravel/simdata/csv_data_reader.h"
#include "fdravel/simdata/data_directory.h"
#include "fdravel/validation/transport_deviations.h"

namespace {

constexpr std::string_view kTsvHeader =
    "model\teos\tdataset\tquantity\tphase\tn\texcluded\tfailed\tmean_abs\tmax_abs\tunit\tmean_abs_z\n";

// The transport data lie in this folder of the data directory.
constexpr std::string_view kTransportFolder = "transport";

using fdravel::validation::TransportDeviationSummary;

void Write(std::FILE* f, std::string_view s) { std::fwrite(s.data(), 1, s.size(), f); }

std::optional<double> Percent(std::optional<double> fraction) {
    if (!fraction) return std::nullopt;
    return 100 * *fraction;
}

std::string_view PhaseGroup(const TransportDeviationSummary& s) {
    return s.phase ? fdravel::phase::PhaseName(*s.phase) : std::string_view("all");
}

std::string Shown(std::string_view text) { return fdravel::EscapeForMessage(text); }

std::string Tsv(const std::vector<TransportDeviationSummary>& summaries) {
    std::string text(kTsvHeader);
    for (const TransportDeviationSummary& s : summaries) {
        const fdravel::validation::TransportDeviations& d = s.deviations;
        text += s.model + '\t' + s.eos + '\t' + Shown(s.dataset) + '\t' + s.property + '\t' +
                std::string(PhaseGroup(s)) + '\t' + std::to_string(d.n) + '\t' + std::to_string(s.excluded) + '\t' +
                std::to_string(d.failed) + '\t' + FullNumberCell(Percent(d.aad)) + '\t' + FullNumberCell(Percent(d.maxAbs)) + "\t%\t" +
                FullNumberCell(d.meanAbsZ) + '\n';
    }
    return text;
}

std::string Table(const std::vector<TransportDeviationSummary>& summaries) {
    std::vector<std::vector<std::string>> rows;
    rows.push_back({"model", "eos", "data set", "quantity", "phase", "n", "excluded", "failed", "AAD %", "max %",
                    "mean |z|"});
    for (const TransportDeviationSummary& s : summaries) {
        const fdravel::validation::TransportDeviations& d = s.deviations;
        rows.push_back({s.model, s.eos, Shown(s.dataset), s.property, std::string(PhaseGroup(s)), std::to_string(d.n),
                        std::to_string(s.excluded), std::to_string(d.failed), ShortNumberCell(Percent(d.aad)),
                        ShortNumberCell(Percent(d.maxAbs)), ShortNumberCell(d.meanAbsZ)});
    }
    return FormatTextTable(rows);
}

// Each set's name and its source note, or its file where it has none.
std::string SourceLines(const std::vector<TransportDeviationSummary>& summaries,
                        const std::vector<fdravel::simdata::DataSet>& sets) {
    std::string text = "\nData sets:\n";
    for (const fdravel::simdata::DataSet& set : sets) {
        const bool scored = std::any_of(summaries.begin(), summaries.end(),
                                        [&](const TransportDeviationSummary& s) { return s.dataset == set.name; });
        if (!scored) continue;
        const std::string source = set.source();
        text += "  " + Shown(set.name) + ": " + Shown(source.empty() ? set.origin : source) + '\n';
    }
    return text;
}

constexpr std::string_view kCountingNote =
    "\nn counts the states that the equation's standing calls stable, in its stated range, and vapour,\n"
    "liquid or supercritical (phase all: the three together); the others are excluded. AAD = mean\n"
    "|model/MD - 1|, max = the largest; mean |z| = mean |model - MD|/sigma_MD where the data give sigma.\n";

}  // namespace

int RunTransportValidation(CommandLine& cl, std::FILE* out, std::FILE* err) {
    std::vector<const fdravel::eos::Equation*> equations;
    std::vector<const fdravel::transport::TransportModel*> models;
    try {
        if (cl.flags.count("--points")) throw UsageError{"--points does not go with --transport"};
        equations = TransportEquationList(cl.values.count("--eos") ? cl.values["--eos"] : "thol,ljts");
        if (cl.values.count("--model")) {
            models.push_back(&TransportModelNamed(cl.values["--model"]));
        } else {
            for (const fdravel::transport::TransportModel& m : fdravel::transport::TransportModels()) models.push_back(&m);
        }
    } catch (const UsageError& e) {
        Write(err, "ljstate: " + e.message + "\nTry 'ljstate --help'.\n");
        return 2;
    }

    std::vector<fdravel::simdata::DataSet> sets;
    std::vector<TransportDeviationSummary> summaries;
    try {
        if (cl.values.count("--data")) {
            sets.push_back(fdravel::simdata::ReadDataFile(cl.values["--data"]));
            if (fdravel::validation::TransportPropertiesOf(sets.front()).empty()) {
                throw fdravel::simdata::DataFileError(sets.front().origin, 0, "no column eta, lambda or D");
            }
        } else {
            const std::filesystem::path directory = fdravel::simdata::FindDataDirectory() / kTransportFolder;
            if (!std::filesystem::is_directory(directory)) {
                throw std::runtime_error("no transport data: " + Shown(directory.string()) + " is not a directory");
            }
            sets = fdravel::simdata::ReadDataDirectory(directory);
        }
        summaries = fdravel::validation::ScoreTransportDataSets(equations, models, sets);
    } catch (const std::exception& e) {
        // A data file that cannot be read or has a fault, or no data directory.
        Write(err, std::string("ljstate: ") + e.what() + "\n");
        return 1;
    }

    if (summaries.empty()) {
        Write(err, "ljstate: no model and equation of the lists describe the potential of the transport data; the "
                   "data sets name theirs in the line '# potential:' (see ljstate eos)\n");
        return 1;
    }
    if (cl.flags.count("--tsv")) {
        Write(out, Tsv(summaries));
    } else {
        Write(out, Table(summaries) + std::string(kCountingNote) + SourceLines(summaries, sets));
    }
    return 0;
}
