#include "fdravel/validation/deviations.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "fdravel/phase/critical_point.h"
#include "fdravel/common/error.h"
#include "fdravel/common/escape_text.h"
#include "fdravel/eos/properties.h"
#include "fdravel/phase/saturation.h"

namespace fdravel::validation {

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
    } catch (const Error& e) {
        for (PointDeviation& d : row) d.failure = e.Message();
    }
    out.insert(out.end(), row.begin(), row.end());
}

}  // namespace

std::string_view UnitName(DeviationUnit unit) { return unit == DeviationUnit::Percent ? "%" : "abs"; }

std::vector<PointDeviation> ScoreStatePoints(const eos::Equation& eq, std::string_view dataset,
                                               std::span<const simdata::StatePoint> points) {
    std::vector<PointDeviation> out;
    for (const simdata::StatePoint& pt : points) {
        std::vector<Expected> expected;
        if (pt.p) expected.push_back({"p", *pt.p, pt.p_unc});
        if (pt.u) expected.push_back({"u", *pt.u, pt.u_unc});
        ScoreRow(eq, dataset, expected, DeviationUnit::Absolute, pt.T, pt.rho, pt.line,
                 [&] {
                     const eos::Properties props = eos::ComputePropertiesExceptB2(eq, pt.T, pt.rho);
                     std::vector<double> values;
                     if (pt.p) values.push_back(props.p);
                     if (pt.u) values.push_back(props.u_r);
                     return values;
                 },
                 out);
    }
    return out;
}

std::vector<PointDeviation> ScoreSaturation(const eos::Equation& eq, std::string_view dataset,
                                             const std::vector<SaturationPoint>& points) {
    std::vector<PointDeviation> out;
    for (const SaturationPoint& s : points) {
        std::vector<Expected> expected = {
            {"p_sat", s.pSat, s.pSatUnc}, {"rho_liq", s.rhoLiq, s.rhoLiqUnc}, {"rho_vap", s.rhoVap, s.rhoVapUnc}};
        if (s.dhVap) expected.push_back({"dh_vap", *s.dhVap, s.dhVapUnc});
        ScoreRow(eq, dataset, expected, DeviationUnit::Percent, s.T, std::nullopt, s.line,
                 [&] {
                     const phase::SaturationState sat = phase::Saturation(eq, s.T);
                     std::vector<double> values{sat.p, sat.rhoLiq, sat.rhoVap};
                     if (s.dhVap) values.push_back(sat.dhVap);
                     return values;
                 },
                 out);
    }
    return out;
}

std::vector<PointDeviation> ScoreCriticalPoint(const eos::Equation& eq, std::string_view dataset,
                                                 const SimulatedCriticalPoint& c) {
    std::vector<PointDeviation> out;
    std::vector<Expected> expected = {{"Tc", c.T, c.TUnc}, {"rhoc", c.rho, c.rhoUnc}};
    if (c.p) expected.push_back({"pc", *c.p, c.pUnc});
    ScoreRow(eq, dataset, expected, DeviationUnit::Percent, c.T, std::nullopt, c.line,
             [&] {
                 const phase::CriticalPoint cp = phase::FindCriticalPoint(eq);
                 std::vector<double> values{cp.T, cp.rho};
                 if (c.p) values.push_back(cp.p);
                 return values;
             },
             out);
    return out;
}

void SummaryAccumulator::add(const std::vector<PointDeviation>& points) {
    for (const PointDeviation& d : points) {
        auto it = std::find_if(summaries_.begin(), summaries_.end(), [&](const DeviationSummary& s) {
            return s.eos == d.eos && s.dataset == d.dataset && s.quantity == d.quantity;
        });
        if (it == summaries_.end()) {
            DeviationSummary s;
            s.eos = d.eos;
            s.dataset = d.dataset;
            s.quantity = d.quantity;
            s.unit = d.unit;
            summaries_.push_back(s);
            sums_.push_back(0.0);
            sumsInUncertainty_.push_back(0.0);
            it = summaries_.end() - 1;
        }
        const std::size_t i = static_cast<std::size_t>(it - summaries_.begin());
        DeviationSummary& s = *it;
        ++s.n;
        if (!d.deviation) {
            ++s.failed;
            continue;
        }
        const double a = std::fabs(*d.deviation);
        sums_[i] += a;
        s.maxAbs = std::max(s.maxAbs.value_or(0.0), a);
        if (d.deviationInUncertainty) {
            ++s.withUncertainty;
            const double b = std::fabs(*d.deviationInUncertainty);
            sumsInUncertainty_[i] += b;
            s.maxAbsInUncertainty = std::max(s.maxAbsInUncertainty.value_or(0.0), b);
        }
    }
}

std::vector<DeviationSummary> SummaryAccumulator::summaries() const {
    std::vector<DeviationSummary> out = summaries_;
    for (std::size_t i = 0; i < out.size(); ++i) {
        DeviationSummary& s = out[i];
        if (s.n > s.failed) s.meanAbs = sums_[i] / (s.n - s.failed);
        if (s.withUncertainty > 0) s.meanAbsInUncertainty = sumsInUncertainty_[i] / s.withUncertainty;
    }
    return out;
}

std::vector<DeviationSummary> summarize(const std::vector<PointDeviation>& points) {
    SummaryAccumulator all;
    all.add(points);
    return all.summaries();
}

models::Potential PotentialOf(const simdata::DataSet& set) {
    const std::string key = set.note("potential");
    if (key.empty()) return models::Potential::kFull;
    for (const models::PotentialInfo& p : models::kPotentials) {
        if (p.key == key) return p.potential;
    }
    std::string valid;
    for (const models::PotentialInfo& p : models::kPotentials) {
        valid += (valid.empty() ? "" : " or ") + std::string(p.key);
    }
    throw simdata::DataFileError(set.origin, 0, "potential '" + EscapeForMessage(key) + "' is not " + valid);
}

Validation ValidateAgainstReference(std::span<const eos::Equation* const> equations, const ReferenceData& data) {
    Validation v;
    const auto add = [&v](const std::vector<PointDeviation>& scored) {
        v.points.insert(v.points.end(), scored.begin(), scored.end());
    };
    for (const eos::Equation* eq : equations) {
        const models::Potential own = eq->info.potential;
        for (const StatePointSet& s : data.isotherms) {
            if (PotentialOf(s.set) == own) add(ScoreStatePoints(*eq, s.set.name, s.points));
        }
        for (const SaturationSet& s : data.saturation) {
            if (PotentialOf(s.set) == own) add(ScoreSaturation(*eq, s.set.name, s.points));
        }
        for (const CriticalPointSet& s : data.critical) {
            if (PotentialOf(s.set) == own) add(ScoreCriticalPoint(*eq, s.set.name, s.point));
        }
    }
    v.summaries = summarize(v.points);
    return v;
}

Validation ValidateStatePoints(std::span<const eos::Equation* const> equations, std::string_view dataset,
                                 const std::vector<simdata::StatePoint>& points, models::Potential potential) {
    Validation v;
    for (const eos::Equation* eq : equations) {
        if (eq->info.potential != potential) continue;
        const auto scored = ScoreStatePoints(*eq, dataset, points);
        v.points.insert(v.points.end(), scored.begin(), scored.end());
    }
    v.summaries = summarize(v.points);
    return v;
}

std::vector<DeviationSummary> SummarizeDataSets(std::span<const eos::Equation* const> equations,
                                                std::span<const simdata::DataSet> sets) {
    constexpr std::size_t kPart = 4096;  // rows of a state point set at a time
    // Every set is checked first, in order, as LoadReferenceData checks it.
    std::vector<const simdata::DataSet*> isotherms, saturation, critical;
    for (const simdata::DataSet& set : sets) {
        switch (KindOf(set)) {
            case DataKind::CriticalPoint:
                CriticalPointOf(set);
                critical.push_back(&set);
                break;
            case DataKind::Saturation:
                SaturationPoints(set);
                saturation.push_back(&set);
                break;
            case DataKind::StatePoints:
                for (std::size_t first = 0; first == 0 || first < set.rows(); first += kPart) {
                    simdata::StatePoints(set, first, kPart);
                }
                isotherms.push_back(&set);
                break;
        }
    }
    // Then scored in ValidateAgainstReference's order, each state point set
    // in parts whose deviations go into the sums and are dropped.
    SummaryAccumulator summaries;
    for (const eos::Equation* eq : equations) {
        const models::Potential own = eq->info.potential;
        for (const simdata::DataSet* set : isotherms) {
            if (PotentialOf(*set) != own) continue;
            for (std::size_t first = 0; first < set->rows(); first += kPart) {
                summaries.add(ScoreStatePoints(*eq, set->name, simdata::StatePoints(*set, first, kPart)));
            }
        }
        for (const simdata::DataSet* set : saturation) {
            if (PotentialOf(*set) == own) summaries.add(ScoreSaturation(*eq, set->name, SaturationPoints(*set)));
        }
        for (const simdata::DataSet* set : critical) {
            if (PotentialOf(*set) == own) summaries.add(ScoreCriticalPoint(*eq, set->name, CriticalPointOf(*set)));
        }
    }
    return summaries.summaries();
}

std::vector<DeviationSummary> SummarizeStatePoints(std::span<const eos::Equation* const> equations,
                                                   std::string_view dataset, const simdata::DataSet& set,
                                                   models::Potential potential) {
    constexpr std::size_t kPart = 4096;  // rows at a time
    // Every row is checked before any is scored, as StatePoints(set) checks them.
    for (std::size_t first = 0; first == 0 || first < set.rows(); first += kPart) simdata::StatePoints(set, first, kPart);
    SummaryAccumulator summaries;
    for (const eos::Equation* eq : equations) {
        if (eq->info.potential != potential) continue;
        for (std::size_t first = 0; first < set.rows(); first += kPart) {
            summaries.add(ScoreStatePoints(*eq, dataset, simdata::StatePoints(set, first, kPart)));
        }
    }
    return summaries.summaries();
}

}  // namespace fdravel::validation
