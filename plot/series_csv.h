// The plotted series as CSV: the header "series,x,y" and one row per point,
// series in the order drawn, points in order along each. Numbers in the
// shortest form that reads back to the same double; a name with a comma or a
// quote is quoted as CSV quotes it. Lines end in LF.
#pragma once

#include <string>

#include "plot/series.h"

namespace plot {

std::string SeriesCsv(const Plot& plot);

}  // namespace plot
