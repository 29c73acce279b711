#include "deviations.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "critical_point.h"
#include "errors.h"
#include "properties.h"
#include "saturation.h"

namespace validation {

namespace {

// What one data row asks of an equation.
struct Expected {
    const char* quantity;
    double reference;
    std::optional<double> uncertainty;
};

PointDeviation Compare(const eos::Equation& eq, std::string_view dataset, const Expected& e, DeviationUnit unit,
                       double T, std::optional<double> rho, int line) {
    PointDeviation d;
    d.eos = std::string(eq.Name());
    d.dataset = std::string(dataset);
    d.quantity = e.quantity;
    d.unit = unit;
    d.T = T;
    d.rho = rho;
    d.line = line;
    d.reference = e.reference;
    d.uncertainty = e.uncertainty;
    return d;
}

void SetComputed(PointDeviation& d, double computed) {
    if (!std::isfinite(computed)) {
        d.failure = d.quantity + " is not a finite number";
        return;
    }
    const double difference = computed - d.reference;
    const double deviation = d.unit == DeviationUnit::Percent ? 100.0 * difference / d.reference : difference;
    if (!std::isfinite(deviation)) {
        d.failure = "no relative deviation from a simulated value of 0";
        return;
    }
    d.computed = computed;
    d.deviation = deviation;
    if (d.uncertainty && *d.uncertainty > 0.0) d.deviationInUncertainty = difference / *d.uncertainty;
}

// Scores one data row: compute() returns the equation's values in the order
// of expected, or throws; a throw fails every value of the row.
template <class Compute>
void ScoreRow(const eos::Equation& eq, std::string_view dataset, const std::vector<Expected>& expected,
              DeviationUnit unit, double T, std::optional<double> rho, int line, Compute compute,
              std::vector<PointDeviation>& out) {
    std::vector<PointDeviation> row;
    for (const Expected& e : expected) row.push_back(Compare(eq, dataset, e, unit, T, rho, line));
    try {
        const std::vector<double> values = compute();
        for (std::size_t i = 0; i < row.size(); ++i) SetComputed(row[i], values[i]);
    } catch (const Exception& e) {
        for (PointDeviation& d : row) d.failure = e.Message();
    }
    out.insert(out.end(), row.begin(), row.end());
}

}  // namespace

std::string_view unit_name(DeviationUnit unit) { return unit == DeviationUnit::Percent ? "%" : "abs"; }

std::vector<PointDeviation> score_state_points(const eos::Equation& eq, std::string_view dataset,
                                               const std::vector<simdata::StatePoint>& points) {
    std::vector<PointDeviation> out;
    for (const simdata::StatePoint& pt : points) {
        std::vector<Expected> expected;
        if (pt.p) expected.push_back({"p", *pt.p, pt.p_unc});
        if (pt.u) expected.push_back({"u", *pt.u, pt.u_unc});
        ScoreRow(eq, dataset, expected, DeviationUnit::Absolute, pt.T, pt.rho, pt.line,
                 [&] {
                     const eos::Properties props = eos::ComputeProperties(eq, pt.T, pt.rho);
                     std::vector<double> values;
                     if (pt.p) values.push_back(props.p);
                     if (pt.u) values.push_back(props.u_r);
                     return values;
                 },
                 out);
    }
    return out;
}

std::vector<PointDeviation> score_saturation(const eos::Equation& eq, std::string_view dataset,
                                             const std::vector<SaturationPoint>& points) {
    std::vector<PointDeviation> out;
    for (const SaturationPoint& s : points) {
        const std::vector<Expected> expected = {
            {"p_sat", s.pSat, s.pSatUnc}, {"rho_liq", s.rhoLiq, s.rhoLiqUnc}, {"rho_vap", s.rhoVap, s.rhoVapUnc}};
        ScoreRow(eq, dataset, expected, DeviationUnit::Percent, s.T, std::nullopt, s.line,
                 [&] {
                     const phase::SaturationState sat = phase::Saturation(eq, s.T);
                     return std::vector<double>{sat.p, sat.rhoLiq, sat.rhoVap};
                 },
                 out);
    }
    return out;
}

std::vector<PointDeviation> score_critical_point(const eos::Equation& eq, std::string_view dataset,
                                                 const SimulatedCriticalPoint& c) {
    std::vector<PointDeviation> out;
    const std::vector<Expected> expected = {{"Tc", c.T, c.TUnc}, {"rhoc", c.rho, c.rhoUnc}, {"pc", c.p, c.pUnc}};
    ScoreRow(eq, dataset, expected, DeviationUnit::Percent, c.T, std::nullopt, c.line,
             [&] {
                 const phase::CriticalPoint cp = phase::FindCriticalPoint(eq);
                 return std::vector<double>{cp.T, cp.rho, cp.p};
             },
             out);
    return out;
}

std::vector<DeviationSummary> summarize(const std::vector<PointDeviation>& points) {
    std::vector<DeviationSummary> summaries;
    std::vector<double> sums, sumsInUnc;
    for (const PointDeviation& d : points) {
        auto it = std::find_if(summaries.begin(), summaries.end(), [&](const DeviationSummary& s) {
            return s.eos == d.eos && s.dataset == d.dataset && s.quantity == d.quantity;
        });
        if (it == summaries.end()) {
            DeviationSummary s;
            s.eos = d.eos;
            s.dataset = d.dataset;
            s.quantity = d.quantity;
            s.unit = d.unit;
            summaries.push_back(s);
            sums.push_back(0.0);
            sumsInUnc.push_back(0.0);
            it = summaries.end() - 1;
        }
        const std::size_t i = static_cast<std::size_t>(it - summaries.begin());
        DeviationSummary& s = *it;
        ++s.n;
        if (!d.deviation) {
            ++s.failed;
            continue;
        }
        const double a = std::fabs(*d.deviation);
        sums[i] += a;
        s.maxAbs = std::max(s.maxAbs.value_or(0.0), a);
        if (d.deviationInUncertainty) {
            ++s.withUncertainty;
            const double b = std::fabs(*d.deviationInUncertainty);
            sumsInUnc[i] += b;
            s.maxAbsInUncertainty = std::max(s.maxAbsInUncertainty.value_or(0.0), b);
        }
    }
    for (std::size_t i = 0; i < summaries.size(); ++i) {
        DeviationSummary& s = summaries[i];
        if (s.n > s.failed) s.meanAbs = sums[i] / (s.n - s.failed);
        if (s.withUncertainty > 0) s.meanAbsInUncertainty = sumsInUnc[i] / s.withUncertainty;
    }
    return summaries;
}

models::Potential potential_of(const simdata::DataSet& set) {
    const std::string key = set.note("potential");
    if (key.empty()) return models::Potential::kFull;
    for (const models::PotentialInfo& p : models::kPotentials) {
        if (p.key == key) return p.potential;
    }
    std::string valid;
    for (const models::PotentialInfo& p : models::kPotentials) {
        valid += (valid.empty() ? "" : " or ") + std::string(p.key);
    }
    throw simdata::DataFileError(set.origin, 0, "potential '" + key + "' is not " + valid);
}

Validation validate_against_reference(std::span<const eos::Equation* const> equations, const ReferenceData& data) {
    Validation v;
    const models::Potential isotherms = potential_of(data.isothermSet);
    const models::Potential saturation = potential_of(data.saturationSet);
    const models::Potential critical = potential_of(data.criticalSet);
    for (const eos::Equation* eq : equations) {
        const models::Potential own = eq->info.potential;
        std::vector<std::vector<PointDeviation>> sets;
        if (own == isotherms) sets.push_back(score_state_points(*eq, data.isothermSet.name, data.isotherms));
        if (own == saturation) sets.push_back(score_saturation(*eq, data.saturationSet.name, data.saturation));
        if (own == critical) sets.push_back(score_critical_point(*eq, data.criticalSet.name, data.critical));
        for (const auto& scored : sets) v.points.insert(v.points.end(), scored.begin(), scored.end());
    }
    v.summaries = summarize(v.points);
    return v;
}

Validation validate_state_points(std::span<const eos::Equation* const> equations, std::string_view dataset,
                                 const std::vector<simdata::StatePoint>& points, models::Potential potential) {
    Validation v;
    for (const eos::Equation* eq : equations) {
        if (eq->info.potential != potential) continue;
        const auto scored = score_state_points(*eq, dataset, points);
        v.points.insert(v.points.end(), scored.begin(), scored.end());
    }
    v.summaries = summarize(v.points);
    return v;
}

}  // namespace validation
