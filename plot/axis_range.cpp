#include "plot/axis_range.h"

#include <algorithm>
#include <cmath>

namespace plot {
namespace {

// A logarithmic axis reaches out to whole decades, where a quantity spans
// many of them (a pressure); one that spans a few (a temperature) is widened
// by the fraction of its decades.
Range Widen(double lo, double hi, bool log, double fraction, bool decades = true) {
    if (!(lo <= hi)) return log ? Range{1e-3, 1.0} : Range{0.0, 1.0};
    // Points closer together than an axis can label are shown as one value.
    const bool single = !WideEnough({lo, hi});
    if (log) {
        if (single) return {lo / 2, hi * 2};
        if (!decades) {
            const double factor = std::pow(hi / lo, fraction);
            return {lo / factor, hi * factor};
        }
        // A hair beyond the decades, so that the axis labels both ends.
        return {std::pow(10.0, std::floor(std::log10(lo) + 1e-9)) * (1 - 1e-9),
                std::pow(10.0, std::ceil(std::log10(hi) - 1e-9)) * (1 + 1e-9)};
    }
    const double margin = single ? std::max(std::abs(lo) * 0.1, 0.5) : (hi - lo) * fraction;
    return {lo - margin, hi + margin};
}

bool Loose(Style s) { return s == Style::Metastable || s == Style::Unstable; }

}  // namespace

Ranges DataRanges(const Plot& plot) {
    double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    double all0 = INFINITY, all1 = -INFINITY;
    // Tables count for the y range only over the x range of the curves
    // computed, where there are any: the window's isochore tables reach down
    // to T* = 0.02 and p* = -5e5.
    double c0 = INFINITY, c1 = -INFINITY;
    for (const Series& s : plot.series) {
        if (!s.styles.empty() && s.styles.front() == Style::File) continue;
        for (const Point& p : s.points) {
            c0 = std::min(c0, p.x);
            c1 = std::max(c1, p.x);
        }
    }
    for (const Series& s : plot.series) {
        const bool table = !s.styles.empty() && s.styles.front() == Style::File;
        for (std::size_t i = 0; i < s.points.size(); ++i) {
            const Point& p = s.points[i];
            if ((plot.logY && !(p.y > 0)) || (plot.logX && !(p.x > 0))) continue;
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            all0 = std::min(all0, p.y);
            all1 = std::max(all1, p.y);
            if (i < s.styles.size() && Loose(s.styles[i])) continue;
            if (table && c0 <= c1 && (p.x < c0 || p.x > c1)) continue;
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    }
    if (!(y0 <= y1)) {
        y0 = all0;
        y1 = all1;
    }
    // A logarithmic temperature axis is cut close, as a linear x axis.
    const bool temperatureY = plot.logY && plot.yQuantity == "T";
    return {Widen(x0, x1, plot.logX, 0.03, plot.xQuantity != "T"),
            Widen(y0, y1, plot.logY, temperatureY ? 0.03 : 0.10, !temperatureY)};
}

}  // namespace plot
