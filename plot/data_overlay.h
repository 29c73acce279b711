// The shipped simulation results drawn over the equations' curves, as
// markers: the state points at the isotherms' temperatures, the saturation
// points and the simulated critical points on the coexistence and
// vapour-pressure plots (a critical point without a pressure only on the
// coexistence plot), and on the plots of a transport property against rho*
// or T* the transport data (directory/transport) at the plotted isotherms or
// isochores, within kTransportMatch, inside the plotted range. Other kinds
// have no data to show. A data set is drawn
// only when some equation of the request has its potential; the legend names
// it by its "# legend:" note (its "# name:" note where it has none).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "plot/plot_request.h"
#include "plot/series.h"

namespace plot {

// How near a transport data point's T* (against rho*) or rho* (against T*)
// must lie to the plotted value to be drawn on its curve: a share of it.
inline constexpr double kTransportMatch = 0.0075;

// Adds the data series for the request's kind from the data files in
// directory (every "*.csv", validation::LoadReferenceData). Throws
// simdata::DataFileError (no data file, or one unreadable or faulty).
void AddSimulationData(const Request& request, const std::filesystem::path& directory, Plot& plot);

// What the legend calls each data set in directory (every "*.csv"), in order
// of file name, then those of directory/transport marked "(transport)".
// Throws simdata::DataFileError.
std::vector<std::string> DataSetNames(const std::filesystem::path& directory);

}  // namespace plot
