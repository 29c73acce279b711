#include "fdravel/validation/transport_deviations.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "fdravel/common/error.h"
#include "fdravel/validation/deviations.h"

namespace fdravel::validation {
namespace {

constexpr std::array<std::string_view, 3> kProperties = {"eta", "lambda", "D"};
constexpr std::array<phase::StandingPhase, 3> kPhaseGroups = {
    phase::StandingPhase::kVapour, phase::StandingPhase::kLiquid, phase::StandingPhase::kSupercritical};

std::optional<double> PropertyOf(const transport::TransportProperties& p, std::string_view property) {
    if (property == "eta") return p.eta;
    if (property == "lambda") return p.lambda;
    return p.D;
}

bool ModelGives(const transport::TransportModel& model, std::string_view property) {
    if (property == "eta") return model.eta;
    if (property == "lambda") return model.lambda;
    return model.D;
}

bool Finite(double x) { return std::isfinite(x); }

}  // namespace

TransportDeviations SummarizeTransportDeviations(std::span<const TransportComparison> comparisons) {
    TransportDeviations d;
    double sum = 0, sumZ = 0, largest = 0;
    int valued = 0;
    for (const TransportComparison& c : comparisons) {
        ++d.n;
        if (!c.model) {
            ++d.failed;
            continue;
        }
        ++valued;
        const double relative = std::fabs(*c.model / c.reference - 1);
        sum += relative;
        largest = std::max(largest, relative);
        if (c.sigma) {
            ++d.withSigma;
            sumZ += std::fabs(*c.model - c.reference) / *c.sigma;
        }
    }
    if (valued > 0) {
        d.aad = sum / valued;
        d.maxAbs = largest;
    }
    if (d.withSigma > 0) d.meanAbsZ = sumZ / d.withSigma;
    return d;
}

bool CountsInTransportScores(const phase::Standing& standing) {
    using phase::StandingPhase;
    return standing.stability == phase::Stability::kStable && standing.inRange &&
           std::find(kPhaseGroups.begin(), kPhaseGroups.end(), standing.phase) != kPhaseGroups.end();
}

const eos::Equation& TransportReferenceEquation(models::Potential potential) {
    return *eos::FindEquation(potential == models::Potential::kFull ? "thol" : "ljts");
}

std::vector<std::string_view> TransportPropertiesOf(const simdata::DataSet& set) {
    std::vector<std::string_view> properties;
    for (std::string_view p : kProperties) {
        if (set.FindColumn(p)) properties.push_back(p);
    }
    return properties;
}

std::vector<TransportState> TransportStatesOf(const simdata::DataSet& set, const eos::Equation& eq) {
    const simdata::Column& T = set.column("T");
    const simdata::Column& rho = set.column("rho");
    phase::StandingEvaluator standing(eq);
    std::vector<TransportState> states;
    states.reserve(set.rows());
    for (std::size_t i = 0; i < set.rows(); ++i) {
        TransportState s;
        s.T = T.values[i];
        s.rho = rho.values[i];
        s.line = set.row_lines[i];
        if (!Finite(s.T) || s.T <= 0 || !Finite(s.rho) || s.rho < 0) {
            throw simdata::DataFileError(set.origin, s.line, "T must be positive and rho not negative");
        }
        try {
            s.standing = standing(s.T, s.rho);
        } catch (const Error&) {
            // Not classified: the state is excluded.
        }
        states.push_back(s);
    }
    return states;
}

TransportValues TransportValuesOf(const simdata::DataSet& set, std::string_view property) {
    const simdata::Column& value = set.column(property);
    const simdata::Column* sigma = set.FindColumn(std::string(property) + "_std");
    TransportValues out;
    for (std::size_t i = 0; i < set.rows(); ++i) {
        const std::optional<double> v = value.at(i);
        if (!v || *v <= 0) {
            throw simdata::DataFileError(set.origin, set.row_lines[i], std::string(property) + " must be given and positive");
        }
        out.values.push_back(*v);
        std::optional<double> s = sigma ? sigma->at(i) : std::nullopt;
        if (s && *s <= 0) {
            throw simdata::DataFileError(set.origin, set.row_lines[i], std::string(property) + "_std must be positive");
        }
        out.sigmas.push_back(s);
    }
    return out;
}

std::vector<TransportDeviationSummary> ScoreTransportDataSets(
    std::span<const eos::Equation* const> equations, std::span<const transport::TransportModel* const> models,
    std::span<const simdata::DataSet> sets) {
    std::vector<TransportDeviationSummary> summaries;
    for (const eos::Equation* eq : equations) {
        for (const transport::TransportModel* model : models) {
            if (model->potential && *model->potential != eq->info.potential) continue;
            for (const simdata::DataSet& set : sets) {
                const std::vector<std::string_view> properties = TransportPropertiesOf(set);
                if (properties.empty() || PotentialOf(set) != eq->info.potential) continue;
                const std::vector<TransportState> states = TransportStatesOf(set, *eq);
                // The model at every state that counts, once for all properties.
                std::vector<std::optional<transport::TransportProperties>> computed(states.size());
                for (std::size_t i = 0; i < states.size(); ++i) {
                    if (!states[i].standing || !CountsInTransportScores(*states[i].standing)) continue;
                    try {
                        computed[i] = transport::ComputeTransport(*model, *eq, states[i].T, states[i].rho);
                    } catch (const Error&) {
                        // No value: counted as failed.
                    }
                }
                for (std::string_view property : properties) {
                    if (!ModelGives(*model, property)) continue;
                    const TransportValues data = TransportValuesOf(set, property);
                    // Group 0 is every phase, then those of kPhaseGroups.
                    std::array<std::vector<TransportComparison>, 1 + kPhaseGroups.size()> compared;
                    std::array<int, 1 + kPhaseGroups.size()> excluded{};
                    for (std::size_t i = 0; i < states.size(); ++i) {
                        const std::optional<phase::Standing>& standing = states[i].standing;
                        std::size_t group = 0;
                        if (standing) {
                            const auto at = std::find(kPhaseGroups.begin(), kPhaseGroups.end(), standing->phase);
                            if (at != kPhaseGroups.end()) group = 1 + static_cast<std::size_t>(at - kPhaseGroups.begin());
                        }
                        if (!standing || !CountsInTransportScores(*standing)) {
                            ++excluded[0];
                            if (group > 0) ++excluded[group];
                            continue;
                        }
                        const TransportComparison c{
                            data.values[i], data.sigmas[i],
                            computed[i] ? PropertyOf(*computed[i], property) : std::optional<double>()};
                        compared[0].push_back(c);
                        compared[group].push_back(c);
                    }
                    for (std::size_t g = 0; g < compared.size(); ++g) {
                        if (g > 0 && compared[g].empty() && excluded[g] == 0) continue;
                        TransportDeviationSummary s;
                        s.model = model->name;
                        s.eos = eq->Name();
                        s.dataset = set.name;
                        s.property = property;
                        if (g > 0) s.phase = kPhaseGroups[g - 1];
                        s.excluded = excluded[g];
                        s.deviations = SummarizeTransportDeviations(compared[g]);
                        summaries.push_back(std::move(s));
                    }
                }
            }
        }
    }
    return summaries;
}

}  // namespace fdravel::validation
