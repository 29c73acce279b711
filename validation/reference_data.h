// The shipped simulation results in the shapes the scoring and the plots use:
// the Monte Carlo isotherm points, the saturation points and the simulated
// critical point, each read from its data file (simdata) and checked for the
// columns it needs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data_set.h"
#include "state_points.h"

namespace validation {

// The file names of the shipped data sets in the data directory.
inline constexpr const char* kIsothermFile = "srsw_mc_isotherms.csv";
inline constexpr const char* kSaturationFile = "srsw_tmmc_saturation.csv";
inline constexpr const char* kCriticalPointFile = "critical_point_potoff1998.csv";

// One row of a saturation table; an uncertainty only where the file gives one.
struct SaturationPoint {
    double T = 0.0;
    double rhoLiq = 0.0;
    double rhoVap = 0.0;
    double pSat = 0.0;
    std::optional<double> rhoLiqUnc, rhoVapUnc, pSatUnc;
    int line = 0;
};

struct SimulatedCriticalPoint {
    double T = 0.0;
    double rho = 0.0;
    double p = 0.0;
    std::optional<double> TUnc, rhoUnc, pUnc;
    int line = 0;
};

// Columns T, rho_liq, rho_vap, p_sat (all required in every row) and
// optionally rho_liq_unc, rho_vap_unc, p_sat_unc. Throws simdata::DataFileError.
std::vector<SaturationPoint> SaturationPoints(const simdata::DataSet& set);

// Columns Tc, rhoc, pc and optionally Tc_unc, rhoc_unc, pc_unc; exactly one
// row. Throws simdata::DataFileError.
SimulatedCriticalPoint CriticalPointOf(const simdata::DataSet& set);

// The points of an isotherm: those whose T lies within 1e-9 of T.
std::vector<simdata::StatePoint> PointsAtTemperature(const std::vector<simdata::StatePoint>& points, double T);

// The distinct temperatures of a set of state points, in the order they first appear.
std::vector<double> temperatures(const std::vector<simdata::StatePoint>& points);

// Everything shipped, read from a data directory (simdata::FindDataDirectory()).
struct ReferenceData {
    simdata::DataSet isothermSet, saturationSet, criticalSet;  // for names and notes
    std::vector<simdata::StatePoint> isotherms;
    std::vector<SaturationPoint> saturation;
    SimulatedCriticalPoint critical;
};
ReferenceData LoadReferenceData(const std::filesystem::path& directory);

}  // namespace validation
