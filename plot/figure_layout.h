// Where everything of a figure goes: the plot area, the tick labels and axis
// titles around it, and the legend beside, below or inside it. Nothing is
// ever elided: a tick label that has no room is left out (fewer, rounder
// ticks first), an axis title too long for its axis is broken into lines,
// and the legend takes the first of these that leaves the plot at least half
// of the figure's width and height:
//   - inside the plot, in one column, where asked and where it covers at
//     most 60 % of the plot's width and height, in the corner over the
//     fewest points (a marker counts as fifty points of a line);
//   - beside the plot, in as many columns as its height needs;
//   - below the plot, in as many columns as its width holds;
//   - the names below the plot, the style key beside it or inside it;
// each with the full legend at its text size, then shrunk by up to a
// seventh (7 pt to 6 pt in the paper style), then the same with the grouped
// legend (legend.h). Where none fits, the layout says why (problem): an
// export refuses to write such a figure, the window draws it all the same.
#pragma once

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "plot/axis_range.h"
#include "plot/chart_factory.h"
#include "plot/legend.h"
#include "plot/legend_item.h"
#include "plot/title_text.h"

namespace plot {

// What a figure holds, as far as its layout goes.
struct FigureContent {
    Ranges ranges;  // of the chart's axes: log10 of the values on a logarithmic axis
    bool logX = false, logY = false;
    std::string xTitle, yTitle;       // plain notation (typeset.h)
    std::vector<LegendLine> legend;   // BuildLegend
    std::vector<LegendLine> grouped;  // BuildGroupedLegend; empty where it says the same
    // The plotted points, in the chart's coordinates: of the lines, and the
    // markers (critical points, data), which a legend inside covers last.
    std::vector<QPointF> points, markers;
};

enum class LegendPlace { Inside, Right, Below };
// The key to the line styles: with the names, or on its own.
enum class KeyPlace { WithNames, Right, Inside };

// A grid line of an axis, at value (in the chart's coordinates), and its
// label where one is shown.
struct AxisTick {
    double value;
    QString label;
    bool labelled = true;
};

struct FigureLayout {
    QRectF plot;     // the plot area, in the figure's units
    Ranges ranges;   // of the axes, as in FigureContent
    std::vector<AxisTick> xTicks, yTicks;
    QFont labelFont, titleFont;
    std::vector<TitleLine> xTitle, yTitle;  // the titles' lines
    double labelGap = 0;  // from the axis to its labels
    double titleGap = 0;  // from the labels to the title
    double margin = 0;    // around the figure
    LegendPlace place = LegendPlace::Right;
    KeyPlace keyPlace = KeyPlace::WithNames;
    bool grouped = false;
    LegendArrangement legend;
    QPointF legendAt;
    // The key on its own (keyPlace not WithNames; legend holds the rest).
    LegendArrangement key;
    QPointF keyAt;
    // Empty where the figure keeps the rules above; else why it cannot.
    std::string problem;
};

// The font of the tick labels (factor 1) and titles (1.08) of a look.
QFont AxisFont(const ChartLook& look, double factor);

// The layout of a figure of size (in its own units) with look's text sizes;
// look.legendInside asks for the legend inside the plot.
FigureLayout LayOutFigure(QSizeF size, const ChartLook& look, const FigureContent& content);

// The ticks of an axis from range.min to range.max, length long, whose labels
// are extent(label) long along the axis and at least spacing apart: the most
// round ticks up to the target (from the length) whose labels all fit, else
// two or three with every second (third, ...) label left out.
std::vector<AxisTick> FitTicks(const Range& range, bool logarithmic, double length, double textSize,
                               const std::function<double(const QString&)>& extent, double spacing);

}  // namespace plot
