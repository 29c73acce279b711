// Cuts the curves of a plot at the edges of the visible area, for output
// formats that cannot clip by themselves (Qt's SVG generator writes SVG Tiny
// 1.2 and drops the clip of the plot area). A curve that leaves and re-enters
// the area becomes several pieces of the same name; markers outside are left
// out. On a logarithmic axis the cut is made in log10 of the value, where the
// lines are straight; points with a value <= 0 there are then outside.
#pragma once

#include "plot/plot_request.h"
#include "plot/series.h"

namespace plot {

Plot ClipToArea(const Plot& plot, Range x, Range y);

}  // namespace plot
