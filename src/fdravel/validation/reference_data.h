// The shipped simulation results in the shapes the scoring and the plots use:
// state points (isotherms), saturation points and simulated critical points,
// each read from its data file (simdata) and checked for the columns it needs.
// Every "*.csv" file of the data directory is a data set; its columns say its
// kind, its "# potential:" note the fluid it was simulated for.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fdravel/simdata/data_set.h"
#include "fdravel/simdata/state_points.h"

namespace fdravel::validation {

// One row of a saturation table; an uncertainty only where the file gives one.
struct SaturationPoint {
    double T = 0.0;
    double rhoLiq = 0.0;
    double rhoVap = 0.0;
    double pSat = 0.0;
    std::optional<double> rhoLiqUnc, rhoVapUnc, pSatUnc;
    int line = 0;
    std::optional<double> dhVap, dhVapUnc;  // the enthalpy of vaporisation, where the file gives it
};

struct SimulatedCriticalPoint {
    double T = 0.0;
    double rho = 0.0;
    std::optional<double> p;  // none where the source gives no critical pressure
    std::optional<double> TUnc, rhoUnc, pUnc;
    int line = 0;
};

// Columns T, rho_liq, rho_vap, p_sat (all required in every row) and
// optionally rho_liq_unc, rho_vap_unc, p_sat_unc, dh_vap (positive) and
// dh_vap_unc. Throws simdata::DataFileError.
std::vector<SaturationPoint> SaturationPoints(const simdata::DataSet& set);

// Columns Tc, rhoc (both required), pc (an empty cell or no column: not
// given) and optionally Tc_unc, rhoc_unc, pc_unc; exactly one row. Throws
// simdata::DataFileError.
SimulatedCriticalPoint CriticalPointOf(const simdata::DataSet& set);

// The points of an isotherm: those whose T lies within 1e-9 of T.
std::vector<simdata::StatePoint> PointsAtTemperature(const std::vector<simdata::StatePoint>& points, double T);

// The distinct temperatures of a set of state points, in the order they first appear.
std::vector<double> temperatures(const std::vector<simdata::StatePoint>& points);

// The kind of a data set, by its columns: a column Tc makes it a critical
// point, a column rho_liq a saturation table, anything else state points.
enum class DataKind { StatePoints, Saturation, CriticalPoint };
DataKind KindOf(const simdata::DataSet& set);

// One data set of each shape; `set` keeps its name, notes and origin.
struct StatePointSet {
    simdata::DataSet set;
    std::vector<simdata::StatePoint> points;
};
struct SaturationSet {
    simdata::DataSet set;
    std::vector<SaturationPoint> points;
};
struct CriticalPointSet {
    simdata::DataSet set;
    SimulatedCriticalPoint point;
};

// Everything shipped, read from a data directory (simdata::FindDataDirectory()):
// every "*.csv" file, each list in order of file name. Throws
// simdata::DataFileError (no data file, or a fault in one).
struct ReferenceData {
    std::vector<StatePointSet> isotherms;
    std::vector<SaturationSet> saturation;
    std::vector<CriticalPointSet> critical;

    // Every data set, in order of file name.
    std::vector<const simdata::DataSet*> sets() const;
};
ReferenceData LoadReferenceData(const std::filesystem::path& directory);

}  // namespace fdravel::validation
