#include "fdravel/phase/spinodal.h"

#include <cmath>
#include <limits>

#include "fdravel/phase/bracketed_newton.h"
#include "fdravel/phase/isotherm_scan.h"
#include "fdravel/eos/properties.h"

namespace fdravel::phase {
namespace detail {
namespace {

struct Slope {
    double rho, s, s2;  // dp/drho and d2p/drho2 at rho
};

Slope SlopeAt(const eos::Equation& eq, double T, double rho) {
    const eos::IsothermPoint q = eos::AlongIsotherm(eq, T, rho);
    return {rho, q.dpdrho, q.d2pdrho2};
}

// The extremum of dp/drho between a and b, where d2p/drho2 changes sign:
// the zero of d2p/drho2 by regula falsi with the Illinois modification (the
// third derivative is not available), which keeps the bracket.
Slope Extremum(const eos::Equation& eq, double T, Slope a, Slope b) {
    constexpr double kEps = std::numeric_limits<double>::epsilon();
    Slope best = std::fabs(a.s2) < std::fabs(b.s2) ? a : b;
    int side = 0;
    for (int i = 0; i < 200 && b.rho - a.rho > 4 * kEps * b.rho; ++i) {
        double x = (a.rho * b.s2 - b.rho * a.s2) / (b.s2 - a.s2);
        if (!(x > a.rho && x < b.rho)) x = 0.5 * (a.rho + b.rho);
        const Slope m = SlopeAt(eq, T, x);
        best = m;
        if (m.s2 == 0) break;
        if ((m.s2 > 0) == (a.s2 > 0)) {
            a = m;
            if (side == -1) b.s2 *= 0.5;
            side = -1;
        } else {
            b = m;
            if (side == 1) a.s2 *= 0.5;
            side = 1;
        }
    }
    return best;
}

// The zero of dp/drho between a and b, where it changes sign.
double SignChange(const eos::Equation& eq, double T, const Slope& a, const Slope& b) {
    const double sign = a.s < b.s ? 1.0 : -1.0;  // make the function increasing
    return BracketedNewton(
        [&](double rho) {
            const Slope s = SlopeAt(eq, T, rho);
            return ValueAndSlope{sign * s.s, sign * s.s2};
        },
        a.rho, b.rho, a.rho - a.s * (b.rho - a.rho) / (b.s - a.s));
}

bool Unstable(const Slope& s) { return !(s.s > 0); }

}  // namespace

void RequireTemperature(double T) {
    if (!(T > 0) || !std::isfinite(T)) throw InvalidState("T* must be a positive finite number");
}

IsothermScan ScanIsotherm(const eos::Equation& eq, double T) {
    RequireTemperature(T);
    IsothermScan r{};
    r.minimum = {0, std::numeric_limits<double>::infinity()};
    Slope prev = SlopeAt(eq, T, 0);
    auto consider = [&](const Slope& s) {
        if (s.s < r.minimum.dpdrho) r.minimum = {s.rho, s.s};
    };
    // A pair of points with dp/drho of opposite sign holds a sign change.
    auto visit = [&](const Slope& a, const Slope& b) {
        if (Unstable(a) != Unstable(b)) r.signChanges.push_back(SignChange(eq, T, a, b));
    };
    consider(prev);
    for (int i = 1; i <= kScanCells; ++i) {
        const Slope next = SlopeAt(eq, T, kMaxDensity * i / kScanCells);
        if ((prev.s2 > 0) != (next.s2 > 0)) {
            const Slope e = Extremum(eq, T, prev, next);
            consider(e);
            visit(prev, e);
            visit(e, next);
        } else {
            visit(prev, next);
        }
        consider(next);
        prev = next;
    }
    r.unstableAtMaxDensity = Unstable(prev);
    return r;
}

bool SpinodalNear(const eos::Equation& eq, double T, double guess, bool vapourSide, double lo, double hi,
                  double& rho) {
    double x = guess, previousStep = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 30; ++i) {
        if (!(x > lo && x < hi)) return false;
        const Slope s = SlopeAt(eq, T, x);
        if (vapourSide ? !(s.s2 < 0) : !(s.s2 > 0)) return false;
        const double step = std::fabs(s.s / s.s2);
        x -= s.s / s.s2;
        // Converged: a step after which the error is at the rounding level
        // (quadratic convergence), or one that no longer shrinks.
        // A step of 1e-8 leaves an error of the order of its square.
        if (step <= 1e-8 * x || (step > 0.25 * previousStep && step <= 1e-6 * x)) {
            rho = x;
            return x > lo && x < hi;
        }
        previousStep = step;
    }
    return false;
}

std::optional<Branches> StableBranches(const IsothermScan& scan) {
    // Sign changes r0 < r1 < ...: dp/drho > 0 on (0, r0), (r1, r2), (r3, r4), ...
    const std::vector<double>& r = scan.signChanges;
    const std::size_t n = r.size();
    if (n < 2) return std::nullopt;
    if (n % 2 == 0) return Branches{{r.front(), r[n - 1]}, kMaxDensity};
    return Branches{{r.front(), r[n - 2]}, r[n - 1]};
}

}  // namespace detail

std::vector<double> SlopeSignChanges(const eos::Equation& eq, double T) {
    return detail::ScanIsotherm(eq, T).signChanges;
}

SlopeMinimum SmallestSlope(const eos::Equation& eq, double T) { return detail::ScanIsotherm(eq, T).minimum; }

std::optional<Spinodal> FindSpinodal(const eos::Equation& eq, double T) {
    const auto branches = detail::StableBranches(detail::ScanIsotherm(eq, T));
    if (!branches) return std::nullopt;
    return branches->spin;
}

}  // namespace fdravel::phase
