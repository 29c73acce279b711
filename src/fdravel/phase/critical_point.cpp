#include "fdravel/phase/critical_point.h"

#include <cmath>
#include <limits>
#include <vector>

#include "fdravel/phase/isotherm_scan.h"
#include "fdravel/eos/properties.h"
#include "fdravel/phase/resolved_once.h"
#include "fdravel/phase/superancillary.h"

namespace fdravel::phase {
namespace {

// The temperatures at which the smallest slope is first sampled, fine where
// the equations of the registry have their critical points and coarser above.
std::vector<double> ScanTemperatures() {
    std::vector<double> t;
    for (int i = 3; i <= 30; ++i) t.push_back(0.1 * i);
    for (int i = 7; i <= 40; ++i) t.push_back(0.5 * i);
    return t;
}

double SmallestSlopeAt(const eos::Equation& eq, double T) { return detail::ScanIsotherm(eq, T).minimum.dpdrho; }

CriticalPoint Compute(const eos::Equation& eq) {
    const std::vector<double> temperatures = ScanTemperatures();
    // The highest sampled temperature with an unstable density; every sampled
    // temperature above it has dp/drho > 0 on the whole density range.
    int highest = -1;
    std::vector<double> slope(temperatures.size());
    for (std::size_t i = 0; i < temperatures.size(); ++i) {
        slope[i] = SmallestSlopeAt(eq, temperatures[i]);
        if (!(slope[i] > 0)) highest = int(i);
    }
    if (highest < 0) {
        throw NoCoexistence(eq.Name(), temperatures.front(),
                            "dp/drho > 0 for all 0 < rho* <= 1.2 at every T* from 0.3 to 20");
    }
    if (highest + 1 == int(temperatures.size())) {
        throw NoCoexistence(eq.Name(), temperatures.back(), "an unstable density remains at T* = 20");
    }

    // Regula falsi (Illinois) on the smallest slope as a function of T*, which
    // keeps the bracket: at a the slope is <= 0 somewhere, at b nowhere.
    double a = temperatures[highest], fa = slope[highest];
    double b = temperatures[highest + 1], fb = slope[highest + 1];
    int side = 0;
    constexpr double kEps = std::numeric_limits<double>::epsilon();
    while (b - a > 2 * kEps * b) {
        double t = (a * fb - b * fa) / (fb - fa);
        if (!(t > a && t < b)) t = 0.5 * (a + b);
        const double ft = SmallestSlopeAt(eq, t);
        if (!(ft > 0)) {
            a = t, fa = ft;
            if (side == -1) fb *= 0.5;
            side = -1;
        } else {
            b = t, fb = ft;
            if (side == 1) fa *= 0.5;
            side = 1;
        }
    }

    // At a the smallest slope is <= 0 and within rounding of zero, at the
    // density where d2p/drho2 = 0: both conditions of the critical point.
    const detail::IsothermScan scan = detail::ScanIsotherm(eq, a);
    if (!(scan.minimum.rho > 0 && scan.minimum.rho < kMaxDensity)) {
        throw NoCoexistence(eq.Name(), a, "the unstable region ends at the density limit rho* = 1.2");
    }
    return {a, scan.minimum.rho, eos::Pressure(eq, a, scan.minimum.rho)};
}

}  // namespace

CriticalPoint FindCriticalPoint(const eos::Equation& eq, Solver solver) {
    if (solver == Solver::Tables) {
        if (const superancillary::Table* table = superancillary::TableFor(eq)) {
            return superancillary::CriticalPointOf(*table);
        }
    }
    static ResolvedOnce<CriticalPoint> points;
    if (const CriticalPoint* c = points.Find(eq, [&] { return Compute(eq); })) return *c;
    return Compute(eq);
}

}  // namespace fdravel::phase
