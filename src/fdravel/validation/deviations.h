// How far each equation of state lies from molecular simulation: the
// deviation of every simulated value, and per equation, data set and quantity
// the number of values, the failures and the mean and largest absolute
// deviation.
//
//   isotherm points (T*, rho*): p* and u* = U/(N eps), absolute;
//   saturation points (T*): p_sat, rho_liq, rho_vap and, where the data give
//   it, the enthalpy of vaporisation dh_vap, relative in per cent;
//   critical point: T_c, rho_c, p_c, relative in per cent.
//
// The equation's u* is u_r = U_res/(N eps), the configurational energy the
// simulations report. Where a value has an uncertainty, its deviation is
// also given in units of it. When an equation fails at a state (an error of
// the property set or of the phase-equilibrium solver, or a result that is
// not finite), that state's values count as failed, with the message, and
// the rest is scored.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fdravel/validation/reference_data.h"
#include "fdravel/eos/registry.h"
#include "fdravel/simdata/state_points.h"

namespace fdravel::validation {

enum class DeviationUnit { Absolute, Percent };

// "abs" or "%".
std::string_view UnitName(DeviationUnit unit);

struct PointDeviation {
    std::string eos;
    std::string dataset;
    std::string quantity;  // p, u, p_sat, rho_liq, rho_vap, dh_vap, Tc, rhoc or pc
    DeviationUnit unit = DeviationUnit::Absolute;
    double T = 0.0;             // T* of the state (the simulated T_c for the critical point)
    std::optional<double> rho;  // rho* of the state, for the isotherm points
    int line = 0;               // the data file line
    double reference = 0.0;     // the simulated value
    std::optional<double> uncertainty;
    std::optional<double> computed;   // the equation's value; none when it failed
    std::optional<double> deviation;  // computed - reference, or 100 (computed - reference)/reference
    std::optional<double> deviationInUncertainty;  // (computed - reference)/uncertainty
    std::string failure;                           // the message when the equation failed
};

struct DeviationSummary {
    std::string eos;
    std::string dataset;
    std::string quantity;
    DeviationUnit unit = DeviationUnit::Absolute;
    int n = 0;       // values in the data set
    int failed = 0;  // of them, where the equation failed
    // Over the n - failed others; none when every one failed.
    std::optional<double> meanAbs, maxAbs;
    // The same in units of the uncertainty, over the values that have one.
    int withUncertainty = 0;
    std::optional<double> meanAbsInUncertainty, maxAbsInUncertainty;
};

struct Validation {
    std::vector<DeviationSummary> summaries;
    std::vector<PointDeviation> points;
};

std::vector<PointDeviation> ScoreStatePoints(const eos::Equation& eq, std::string_view dataset,
                                               std::span<const simdata::StatePoint> points);
std::vector<PointDeviation> ScoreSaturation(const eos::Equation& eq, std::string_view dataset,
                                             const std::vector<SaturationPoint>& points);
std::vector<PointDeviation> ScoreCriticalPoint(const eos::Equation& eq, std::string_view dataset,
                                                 const SimulatedCriticalPoint& critical);

// One summary per (eos, dataset, quantity), in the order they first appear.
std::vector<DeviationSummary> summarize(const std::vector<PointDeviation>& points);

// summarize() over points given in parts: the same summaries, to the last
// bit, as summarize() of all the parts in order, without keeping them.
class SummaryAccumulator {
public:
    void add(const std::vector<PointDeviation>& points);
    std::vector<DeviationSummary> summaries() const;

private:
    std::vector<DeviationSummary> summaries_;
    std::vector<double> sums_, sumsInUncertainty_;
};

// The potential a data set was simulated with: its "potential" note, the key
// lj-full or lj-ts; a set without that note is taken as full-potential.
// Throws simdata::DataFileError for any other text.
models::Potential PotentialOf(const simdata::DataSet& set);

// Every equation against the shipped data: for each equation in turn the
// state point sets, the saturation tables and the critical points, each kind
// in order of file name. An equation is scored only against the data sets of
// its own potential. A critical point without pc is scored on Tc and rhoc.
Validation ValidateAgainstReference(std::span<const eos::Equation* const> equations, const ReferenceData& data);

// The summaries of ValidateAgainstReference(equations,
// LoadReferenceData(directory)) from the data sets of that directory
// (simdata::ReadDataDirectory) without their points: every set is checked
// first as LoadReferenceData checks it (simdata::DataFileError), then the
// state point sets are scored in parts, as SummarizeStatePoints does, so
// that memory stays that of the sets' tables whatever their number of rows.
std::vector<DeviationSummary> SummarizeDataSets(std::span<const eos::Equation* const> equations,
                                                std::span<const simdata::DataSet> sets);

// Every equation of that potential against one set of state points (a
// user's own results); the others are left out.
Validation ValidateStatePoints(std::span<const eos::Equation* const> equations, std::string_view dataset,
                               const std::vector<simdata::StatePoint>& points,
                               models::Potential potential = models::Potential::kFull);

// The summaries of validate_state_points for the state points of a data set
// (simdata::StatePoints) by the equations of that potential, without its points: every row is checked first
// (DataFileError as state_points), then the rows are taken and scored in
// parts, so that memory stays that of the set whatever its number of rows.
std::vector<DeviationSummary> SummarizeStatePoints(std::span<const eos::Equation* const> equations,
                                                   std::string_view dataset, const simdata::DataSet& set,
                                                   models::Potential potential = models::Potential::kFull);

}  // namespace fdravel::validation
