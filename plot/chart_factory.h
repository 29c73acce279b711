// A Qt chart drawn from a Plot: each run of one style becomes a line series
// with its pen (solid, dashed for metastable, dotted for unstable; what is
// solid is long-dashed for the truncated and shifted potential), markers
// become scatter series, and the legend names each equation (author and year)
// and each file or data set once, in its colour.
#pragma once

#include <QChart>

#include "axis_range.h"
#include "series.h"

namespace plot {

// A new chart with axes set to ranges (the y axis logarithmic if plot.logY).
// The caller owns it.
QChart* MakeChart(const Plot& plot, const Ranges& ranges);

// Sets the chart's axes to ranges.
void SetRanges(QChart& chart, const Ranges& ranges);
// The axes' current ranges.
Ranges CurrentRanges(const QChart& chart);

}  // namespace plot
