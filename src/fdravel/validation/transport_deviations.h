// How far the transport models (transport/transport_models.h) lie from
// molecular dynamics: per model, equation, data set, property (eta, lambda,
// D) and phase, the number of values compared and
//
//   AAD       = mean |model/MD - 1|,
//   max       = the largest |model/MD - 1|,
//   mean |z|  = mean |model - MD|/sigma_MD over the values with a sigma.
//
// A value counts only where the standing of its state for the equation
// (phase/standing.h) is stable, inside the equation's stated range, and
// vapour, liquid or supercritical: a metastable or two-phase state, or one
// the equation cannot classify, is excluded, and so is the fluid-solid
// region. These are the figures the acceptance tests of the correlations
// hold them to (tests/transport/), computed here once for every user.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fdravel/eos/registry.h"
#include "fdravel/phase/standing.h"
#include "fdravel/simdata/data_set.h"
#include "fdravel/transport/transport_models.h"

namespace fdravel::validation {

// One simulated value against the model's value there (none where the model
// gave none).
struct TransportComparison {
    double reference = 0;
    std::optional<double> sigma;
    std::optional<double> model;
};

struct TransportDeviations {
    int n = 0;       // values compared
    int failed = 0;  // of them, where the model gave no value
    // Over the n - failed others; none when there are none.
    std::optional<double> aad, maxAbs;  // fractions, not per cent
    int withSigma = 0;                  // of those, the values with a sigma
    std::optional<double> meanAbsZ;     // over them; none when there are none
};

TransportDeviations SummarizeTransportDeviations(std::span<const TransportComparison> comparisons);

// Whether a state with this standing counts: stable, inside the equation's
// stated range, vapour, liquid or supercritical.
bool CountsInTransportScores(const phase::Standing& standing);

// The equation a potential's transport data are scored with by default, the
// one the entropy scaling is fitted on: thol (lj-full), ljts (lj-ts).
const eos::Equation& TransportReferenceEquation(models::Potential potential);

// The transport properties among a data set's columns, in the order eta,
// lambda, D; empty for a set of anything else.
std::vector<std::string_view> TransportPropertiesOf(const simdata::DataSet& set);

// One state of a transport data set with its standing for an equation.
struct TransportState {
    double T = 0, rho = 0;
    std::optional<phase::Standing> standing;  // none where the equation cannot classify it
    int line = 0;                             // the data file line
};

// The states of a transport data set (columns T and rho, every cell given,
// T* > 0 and rho* >= 0 finite: simdata::DataFileError otherwise) with their
// standing for eq.
std::vector<TransportState> TransportStatesOf(const simdata::DataSet& set, const eos::Equation& eq);

// A property's values in a data set, one per row, and the sigma of each
// where the set has a column "<property>_std" with that cell given. Throws
// simdata::DataFileError for an empty cell, a value or sigma not positive.
struct TransportValues {
    std::vector<double> values;
    std::vector<std::optional<double>> sigmas;
};
TransportValues TransportValuesOf(const simdata::DataSet& set, std::string_view property);

struct TransportDeviationSummary {
    std::string model;     // the model's short name
    std::string eos;       // the equation: the standing, and the residual entropy of the entropy scaling
    std::string dataset;
    std::string property;  // eta, lambda or D
    std::optional<phase::StandingPhase> phase;  // vapour, liquid or supercritical; none: the three together
    int excluded = 0;  // values of the set (of that phase) that do not count
    TransportDeviations deviations;
};

// Every model of the list against every data set of its potential and of
// each equation's potential: for each equation, each model (the models of
// one potential only where it is the equation's), each set in order, each
// property both the model and the set have, one summary of all phases and
// one for each of vapour, liquid and supercritical that has values. Sets
// without transport properties are left out. A state where the model has no
// value (or fails) counts as failed. Throws simdata::DataFileError for a
// fault in a set.
std::vector<TransportDeviationSummary> ScoreTransportDataSets(
    std::span<const eos::Equation* const> equations, std::span<const transport::TransportModel* const> models,
    std::span<const simdata::DataSet> sets);

}  // namespace fdravel::validation
