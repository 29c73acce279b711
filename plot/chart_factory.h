// A Qt chart drawn from a Plot: each run of one style becomes a line series
// with its pen (solid, dashed for metastable, dotted for unstable; beads
// along the curves of the truncated and shifted potential), markers become
// scatter series drawn above the lines (the simulation data above the
// equations' critical points, each with a white halo), and the legend (legend.h,
// drawn by legend_item.h) names each equation, value, table and data set and
// explains the line styles. The tick labels, the typeset axis titles and the
// legend are placed by figure_layout.h: never elided, the legend inside the
// plot area, beside it or below it.
//
// Text, lines and markers are sized by a ChartLook: the window draws at
// unit 1; an export scales them by min(W/800, H/600), so that a 1600x1200
// picture looks like an 800x600 one at twice the resolution.
#pragma once

#include <QChart>
#include <QSizeF>
#include <QString>
#include <string>
#include <vector>

#include "plot/axis_range.h"
#include "plot/series.h"

namespace plot {

struct ChartLook {
    double unit = 1.0;        // scale of lines, markers and spacing
    double textSize = 12.0;   // pixels of the drawing, tick labels and legend
    double legendText = 1.0;  // the legend's text size as a share of textSize
    QString family;           // empty: the application's font
    bool legendInside = false;  // asked for; figure_layout.h says where it fits
    // The size the chart is drawn at, where fixed (exports); else the chart's
    // size as it changes (the window).
    QSizeF size;
};

// The look of an export of that size: unit min(W/800, H/600), 12 px text at unit 1.
ChartLook LookForSize(QSizeF size);

// A new chart with axes set to ranges (an axis logarithmic if plot.logX or
// plot.logY says so).
// The legend tells of legendOf where given (the plot before it was cut to the
// visible area, so that a data set out of sight is still named), else of
// plot. The caller owns it.
QChart* MakeChart(const Plot& plot, const Ranges& ranges, const ChartLook& look = {}, const Plot* legendOf = nullptr);

// Why a figure of look.size cannot keep its plot at half its width and
// height with a legend that names everything (figure_layout.h); empty where
// it can. An export is refused then.
std::string LayoutProblem(const Plot& plot, const Ranges& ranges, const ChartLook& look, const Plot* legendOf = nullptr);

// A logarithmic axis carries log10 of the plot's values on a linear axis
// labelled at 1, 2 and 5 times each power of ten where there is room, else at
// every decade. These map a point of the plot to the chart's own coordinates
// and back; on linear axes they change nothing.
bool LogX(const QChart& chart);
bool LogY(const QChart& chart);
QPointF ToChart(const QChart& chart, QPointF value);
QPointF FromChart(const QChart& chart, QPointF point);


// Sets the chart's axes to ranges (of the plot's values).
void SetRanges(QChart& chart, const Ranges& ranges);
// The axes' current ranges, in the plot's values.
Ranges CurrentRanges(const QChart& chart);

// The labels of a linear axis from min to max: round numbers (1, 2 or 5
// times a power of ten), about target of them, with just enough decimals and
// never "-0". Each with its value.
struct Tick {
    double value;
    QString label;
};
std::vector<Tick> RoundTicks(double min, double max, int target = 6);

// The labels of a logarithmic axis from 10^min to 10^max (min, max the
// exponents): at 1, 2 and 5 times each power of ten when that gives at most
// target + 2 labels, else at each power of ten. Each at its log10.
std::vector<Tick> LogTicks(double min, double max, int target = 6);


}  // namespace plot
