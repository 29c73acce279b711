#include "plot/clip.h"

#include <algorithm>
#include <cmath>

namespace plot {
namespace {

struct Box {
    double x0, x1, y0, y1;
    bool Inside(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// Liang-Barsky: the parameters t0 <= t1 in [0, 1] of the part of a -> b
// inside the box, or false when none is.
bool ClipSegment(const Box& b, double ax, double ay, double bx, double by, double& t0, double& t1) {
    t0 = 0;
    t1 = 1;
    const double dx = bx - ax, dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - b.x0, b.x1 - ax, ay - b.y0, b.y1 - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
        } else {
            const double t = q[i] / p[i];
            if (p[i] < 0) t0 = std::max(t0, t);
            else t1 = std::min(t1, t);
        }
    }
    return t0 <= t1;
}

// The point a fraction t of the way from a to b as the axes draw the segment
// (straight in log10 of the value on a logarithmic axis).
Point Lerp(const Point& a, const Point& b, double t, bool logX, bool logY) {
    const auto mix = [t](double u, double v) { return u + (v - u) * t; };
    const auto along = [&](double u, double v, bool log) {
        return log ? std::pow(10.0, mix(std::log10(u), std::log10(v))) : mix(u, v);
    };
    return {along(a.x, b.x, logX), along(a.y, b.y, logY), mix(a.T, b.T), mix(a.rho, b.rho)};
}

}  // namespace

Plot ClipToArea(const Plot& plot, Range xr, Range yr) {
    Plot out = plot;
    out.series.clear();
    const bool logX = plot.logX, logY = plot.logY;
    const auto X = [logX](double x) { return logX ? (x > 0 ? std::log10(x) : -INFINITY) : x; };
    const auto Y = [logY](double y) { return logY ? (y > 0 ? std::log10(y) : -INFINITY) : y; };
    const Box box{X(xr.min), X(xr.max), Y(yr.min), Y(yr.max)};
    for (const Series& s : plot.series) {
        Series piece = s;
        piece.points.clear();
        piece.styles.clear();
        const auto flush = [&] {
            if (!piece.points.empty()) out.series.push_back(piece);
            piece.points.clear();
            piece.styles.clear();
        };
        if (s.markers || s.points.size() == 1) {
            for (std::size_t i = 0; i < s.points.size(); ++i) {
                if (box.Inside(X(s.points[i].x), Y(s.points[i].y))) piece.Add(s.points[i].x, s.points[i].y, s.points[i].T,
                                                                           s.points[i].rho, s.styles[i]);
            }
            flush();
            continue;
        }
        for (std::size_t i = 0; i + 1 < s.points.size(); ++i) {
            const Point& a = s.points[i];
            const Point& b = s.points[i + 1];
            const Style style = std::max(s.styles[i], s.styles[i + 1]);
            double t0 = 0, t1 = 1;
            if (!std::isfinite(X(a.x)) || !std::isfinite(X(b.x)) || !std::isfinite(Y(a.y)) || !std::isfinite(Y(b.y)) ||
                !ClipSegment(box, X(a.x), Y(a.y), X(b.x), Y(b.y), t0, t1)) {
                flush();
                continue;
            }
            if (t0 > 0 || piece.points.empty()) {
                flush();
                const Point c = t0 > 0 ? Lerp(a, b, t0, logX, logY) : a;
                piece.Add(c.x, c.y, c.T, c.rho, t0 > 0 ? style : s.styles[i]);
            }
            const Point d = t1 < 1 ? Lerp(a, b, t1, logX, logY) : b;
            piece.Add(d.x, d.y, d.T, d.rho, t1 < 1 ? style : s.styles[i + 1]);
            if (t1 < 1) flush();
        }
        flush();
    }
    return out;
}

}  // namespace plot
