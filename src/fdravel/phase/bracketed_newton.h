// Newton's method kept inside a bracket: the root of an increasing function
// f on [lo, hi], where f(lo) <= 0 <= f(hi). A step that leaves the bracket,
// or a derivative that is not positive, is replaced by bisection, so the
// iteration always converges; close to the root it is Newton's.
// Used by the solver's own files only.
#pragma once

#include <cmath>
#include <limits>

namespace fdravel::phase::detail {

struct ValueAndSlope {
    double f, dfdx;
};

// f(x) returns ValueAndSlope. Starts from x0 (clamped into the bracket).
// Stops when a step is at most tol * |x| or f(x) = 0.
template <typename F>
double BracketedNewton(F&& f, double lo, double hi, double x0, double tol = 4 * std::numeric_limits<double>::epsilon()) {
    double x = std::fmin(std::fmax(x0, lo), hi);
    for (int i = 0; i < 200; ++i) {
        const ValueAndSlope v = f(x);
        if (v.f == 0) return x;
        if (v.f < 0) lo = x; else hi = x;
        double next = x - v.f / v.dfdx;
        if (!(v.dfdx > 0) || !(next > lo && next < hi)) next = 0.5 * (lo + hi);
        if (std::fabs(next - x) <= tol * std::fabs(x) || hi - lo <= tol * std::fabs(x)) return next;
        x = next;
    }
    return x;
}

}  // namespace fdravel::phase::detail
