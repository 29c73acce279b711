// What the legend of a plot says, line by line, before any drawing: each
// group (an equation, a table column, a data set) once in its colour; under
// a group drawn at several parameter values, one line per value in its shade
// ("T* = 0.8"); a value shared by every curve as a heading; then the key to
// the line styles (plot.key). Every output format draws the same lines.
//
// Where that is too long for the figure, the grouped legend says the same in
// fewer lines: each group once in its own colour, then each value once, its
// sample made of the shade its curves take in each group's colour (darkest
// first), then the key. Texts from files show their control characters
// escaped.
#pragma once

#include <string>
#include <vector>

#include "plot/series.h"

namespace plot {

struct LegendLine {
    std::string text;
    bool heading = false;  // no sample: a group's name above its values, or the shared value
    bool indented = false; // a value under its group
    bool keyStart = false; // the first line of the style key (or of the grouped values): a little space above
    bool key = false;      // a line of the style key
    // The sample drawn before the text: in colour, or (where shades are
    // given) in as many pieces side by side, one in each.
    std::string colour;
    std::vector<std::string> shades;
    Style style = Style::Stable;
    bool markers = false;
    Marker marker = Marker::Circle;
    bool hollow = false;
    bool truncatedFamily = false;  // the sample beaded, as the curves it names
};

// The neutral colour of the style key's samples.
inline constexpr const char* kKeyColour = "#505050";

std::vector<LegendLine> BuildLegend(const Plot& plot);

// The grouped legend; empty where no group is drawn at several values (it
// would say the same as BuildLegend).
std::vector<LegendLine> BuildGroupedLegend(const Plot& plot);

}  // namespace plot
