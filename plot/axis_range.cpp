#include "axis_range.h"

#include <algorithm>
#include <cmath>

namespace plot {
namespace {

Range Widen(double lo, double hi, bool log) {
    if (!(lo <= hi)) return log ? Range{1e-3, 1.0} : Range{0.0, 1.0};
    // Points closer together than an axis can label are shown as one value.
    const bool single = !WideEnough({lo, hi});
    if (log) {
        const double f = single ? 2.0 : std::pow(hi / lo, 0.03);
        return {lo / f, hi * f};
    }
    const double margin = single ? std::max(std::abs(lo) * 0.1, 0.5) : (hi - lo) * 0.03;
    return {lo - margin, hi + margin};
}

}  // namespace

Ranges DataRanges(const Plot& plot) {
    double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (const Series& s : plot.series) {
        for (const Point& p : s.points) {
            if (plot.logY && !(p.y > 0)) continue;
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    }
    return {Widen(x0, x1, false), Widen(y0, y1, plot.logY)};
}

}  // namespace plot
