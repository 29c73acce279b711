// What a plot shows, before any drawing: named series of points, each with
// the style it is drawn in, and the axes' titles. Built by series_builder.h
// and table_file.h, drawn by the window, written by series_csv.h.
#pragma once

#include <string>
#include <vector>

namespace plot {

// How a stretch of a curve is drawn. The order matters: a segment between
// two points takes the less stable style of its ends.
enum class Style {
    Stable,      // solid
    Metastable,  // dashed: between binodal and spinodal
    Unstable,    // dotted: between the two spinodals
    TieLine,     // the horizontal line at p_sat between the coexisting densities
    TwoPhase,    // inside the two-phase region: the coexisting phases by the lever rule, dash-dotted
    Binodal,     // the coexistence curve
    Spinodal,    // the limit of stability
    Critical,    // the critical point, a marker
    Data,        // simulation results, markers
    File,        // a column of a table file
    SolidBoundary,  // the freezing and melting lines, or the melting pressure
    SolidRegion,    // the fluid-solid region, shaded: up one boundary, back down the other
    TriplePoint,    // an equation's vapour and liquid at the triple point, markers
    RangeBoundary,  // a bound of the range an equation's authors state, dashed
    // Brown's characteristic curves, each in a line style of its own.
    ZenoCurve,       // Z = 1: solid
    BoyleCurve,      // (dZ/drho)_T = 0: dashed
    InversionCurve,  // Joule-Thomson inversion: dash-dotted
    AmagatCurve,     // (dZ/dT)_rho = 0: dotted
    Guide,           // drawn for orientation only (the binodal on the curves' plots): thin
    Landmark,        // an exact zero-density end of the curves, a marker
    Exact,           // an exact virial coefficient: dashed, in black over the equations' lines
};

// The shape of a series drawn as markers. Each data set has its own, so that
// two sets in one colour stay apart.
enum class Marker { Circle, Square, Triangle, Diamond, Star, Pentagon };

// A line of the style key: what a style means on this plot ("metastable").
// Any plot kind adds its own; the legend lists them after the curves.
struct KeyEntry {
    std::string label;
    Style style;
    Marker marker = Marker::Circle;  // of a style drawn as markers
};

// One plotted point. T and rho are the state it stands for, where it has one
// (NaN otherwise, e.g. a column of a file): picking a point shows that state.
struct Point {
    double x, y;
    double T, rho;
};

struct Series {
    std::string name;    // "thol T*=1.7"; the pieces of one curve share it
    std::string group;   // what the legend names: the equation's full name, a table file or a data set
    std::string colour;  // "#rrggbb"; a shade of the equation's colour per parameter value
    // The equation's own colour, of which colour is a shade: a grouped
    // legend names the equation in it. Empty: colour.
    std::string familyColour;
    // The parameter value the curve stands for, "T* = 0.8" (shortest number
    // text), or nothing; the legend names it under the group.
    std::string label;
    // The curves of an equation of the truncated and shifted potential: drawn
    // with beads along them, so that the two fluids' families stand apart
    // whatever the line's style.
    bool truncatedFamily = false;
    std::vector<Point> points;
    // Per point: the style of the state. A segment takes the larger style of
    // its two ends (Stable < Metastable < Unstable).
    std::vector<Style> styles;
    bool markers = false;  // points only, no line
    bool inLegend = true;  // false where the key explains the series
    Marker marker = Marker::Circle;
    bool hollow = false;   // markers drawn as outlines, so that what lies below shows

    void Add(double x, double y, double T, double rho, Style s) {
        points.push_back({x, y, T, rho});
        styles.push_back(s);
    }
};

struct Plot {
    std::string xTitle, yTitle;
    bool logX = false, logY = false;  // logarithmic axes
    // The states on the axes are T* (y) and rho* (x): a click is itself a state.
    bool stateAxes = false;
    std::vector<Series> series;
    // An equation or value that could not be computed, one line each.
    std::vector<std::string> errors;
    // What the reader should know but is no failure, e.g. an isotherm drawn
    // without its metastable parts because the equation has no coexistence there.
    std::vector<std::string> notes;
    // What the axes carry, for tables that may share them: "rho", "T", "p",
    // "E" or a property key; and the kind's name for messages ("coexistence").
    std::string xQuantity, yQuantity, kind;
    // The key to the line styles, in the order shown; empty where all curves
    // are drawn alike.
    std::vector<KeyEntry> key;
};

}  // namespace plot
