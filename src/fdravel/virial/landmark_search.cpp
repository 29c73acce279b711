#include "fdravel/virial/landmark_search.h"

#include <cmath>
#include <limits>

namespace fdravel::virial {
namespace {

// The Illinois variant of false position on a < b with g(a), g(b) of
// opposite signs: an end kept twice in a row has its value halved.
double Refine(const std::function<double(double)>& g, double a, double ga, double b, double gb) {
    int kept = 0;  // -1: a was kept last time, +1: b was
    for (int iteration = 0; iteration < 300; ++iteration) {
        if (b - a <= 4 * std::numeric_limits<double>::epsilon() * std::fabs(b)) break;
        double c = (a * gb - b * ga) / (gb - ga);
        if (!(c > a && c < b)) c = a + (b - a) / 2;
        const double gc = g(c);
        if (gc == 0) return c;
        if (!std::isfinite(gc)) break;
        if ((gc < 0) == (gb < 0)) {
            b = c;
            gb = gc;
            if (kept == -1) ga /= 2;
            kept = -1;
        } else {
            a = c;
            ga = gc;
            if (kept == 1) gb /= 2;
            kept = 1;
        }
    }
    return std::fabs(ga) < std::fabs(gb) ? a : b;
}

}  // namespace

std::optional<double> LowestZero(const std::function<double(double)>& g, double lo, double hi) {
    const double ratio = std::pow(hi / lo, 1.0 / kLandmarkScanPoints);
    double a = lo, ga = g(lo);
    if (ga == 0) return lo;
    for (int k = 1; k <= kLandmarkScanPoints; ++k) {
        const double b = k == kLandmarkScanPoints ? hi : lo * std::pow(ratio, k);
        const double gb = g(b);
        if (gb == 0) return b;
        if (std::isfinite(ga) && std::isfinite(gb) && (ga < 0) != (gb < 0)) return Refine(g, a, ga, b, gb);
        a = b;
        ga = gb;
    }
    return std::nullopt;
}

}  // namespace fdravel::virial
