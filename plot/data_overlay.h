// The shipped simulation results drawn over the equations' curves, as
// markers: the Monte Carlo isotherm points at the isotherms' temperatures,
// the saturation points and the simulated critical point on the coexistence
// and vapour-pressure plots. Other kinds have no data to show. A data set is
// drawn only when some equation of the request has its potential.
#pragma once

#include <filesystem>

#include "plot_request.h"
#include "series.h"

namespace plot {

inline constexpr const char* kIsothermData = "srsw_mc_isotherms.csv";
inline constexpr const char* kSaturationData = "srsw_tmmc_saturation.csv";
inline constexpr const char* kCriticalData = "critical_point_potoff1998.csv";

// Adds the data series for the request's kind from the data files in
// directory. Throws simdata::DataFileError (a file missing or unreadable).
void AddSimulationData(const Request& request, const std::filesystem::path& directory, Plot& plot);

}  // namespace plot
