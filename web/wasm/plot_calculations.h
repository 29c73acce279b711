// What the page's plots show: the plot program's series (plot/series_builder.h)
// for a request made of the user's texts, the shipped simulation data over
// them, the legend's lines and the axes' starting ranges. A text that the
// plot program refuses throws plot::RequestError with its message.
#pragma once

#include <string>
#include <vector>

#include "plot/axis_range.h"
#include "plot/legend.h"
#include "plot/series.h"

namespace web {

struct PlotTexts {
    std::string kind;    // "isotherm", "coexistence", "vapour-pressure", "property:cp:rho", ...
    std::string eos;     // a list of equations, as for ljstate --eos
    std::string values;  // the kind's parameter values ("0.8, 1.0"), if it takes any
    std::string sweepMin, sweepMax;  // empty: the kind's default range
    int points = 300;
    bool logY = false;
    bool showUnstable = false;
    bool ranges = false;  // each equation's stated range as dashed lines
    bool data = false;    // the shipped simulation data (read from dataDirectory)
};

struct WebPlot {
    plot::Plot plot;
    std::vector<plot::LegendLine> legend;
    plot::Ranges ranges;
};

WebPlot BuildWebPlot(const PlotTexts& texts, const std::string& dataDirectory);

// The default values and range of a kind as texts, for the page's fields.
struct PlotDefaults {
    std::string values, sweepMin, sweepMax, valueSymbol, sweepSymbol;
    bool takesValues;
};
PlotDefaults DefaultsOf(const std::string& kind);

}  // namespace web
