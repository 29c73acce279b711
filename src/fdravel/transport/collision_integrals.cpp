#include "fdravel/transport/collision_integrals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "fdravel/transport/gauss_kronrod.h"

// The collision is followed through its distance of closest approach r_m
// rather than its impact parameter: b^2 = B(r_m) with B(r) = r^2 (1 - u(r)/E),
// so no turning point has to be solved for, and the cross-section
//   Q^(l) = 2 pi int (1 - cos^l chi) b db = pi int (1 - cos^l chi) B'(r_m) dr_m
// runs over the closest approaches that occur. A radius r is one if B(r) is
// below B everywhere beyond it. Below the orbiting energy B has a local
// minimum B0 at the orbit radius r0 (the top of the centrifugal barrier):
// closest approaches then fill (r0, inf) (b > b0, the particle turns at the
// barrier) and [r_head-on, r*) with B(r*) = B0 (b < b0, it passes over), and
// chi diverges logarithmically at both ends of the gap. A cut-off with an
// attractive force just inside acts as a barrier of its own at low energy,
// with b0 = r_c and a finite jump of chi.
//
// chi = pi - 2 b int_{r_m}^inf dr / (r^2 sqrt(1 - b^2/r^2 - u/E)) is taken in
// y = r_m / r, as b int_0^1 dy / (y sqrt(h(y))) with h = B(r_m/y) - b^2, piece
// by piece between the points where h comes close to zero: y = 1 (h ~ a d,
// and ~ c d^2 near an orbit), the barrier y0 = r_m/r0 (h ~ delta + c d^2) and
// the cut-off (h ~ delta + a d). On each piece the variable w with
// dw = sqrt(c) dd / sqrt(delta + a d + c d^2), the exact antiderivative of
// the local model, leaves a smooth integrand however close the collision
// comes to orbiting. Near its ends the cross-section integrals run in
// t = -ln(distance to the end), where the logarithmic divergence of chi
// becomes a steady oscillation under an exponentially decaying weight.

namespace fdravel::transport {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The deflection angle to about 1e-10, the cross-sections to about 1e-9.
constexpr double kDeflectionRelativeTolerance = 1e-10;
constexpr double kDeflectionAbsoluteTolerance = 1e-12;
constexpr int kDeflectionIntervals = 100;
constexpr quadrature::Tolerance kCrossSectionTolerance{1e-9, 1e-14, 400};
constexpr double kRounding = std::numeric_limits<double>::epsilon();

// Radius and energy scales of the analysis of a potential.
constexpr double kCoreEnergy = 1e4;       // u at the inner end of the scan of G
constexpr double kFarRangeFactor = 1000;  // scan end beyond the core, unbounded range
constexpr int kScanPoints = 4000;

// Closest approaches nearer than this (relative) to an orbit or to the end
// of a range of closest approaches are left out: what they add to Q is of
// the order of 1e-14 and 1e-12 of it.
constexpr double kOrbitEndGap = 1e-7;  // Q's weight vanishes there as distance^2
constexpr double kEndGap = 1e-12;      // ... and as the distance itself

// Bisection on f, which changes sign over [lo, hi], to the last bit.
template <class F>
double Bisect(const F& f, double lo, double hi) {
    const bool lowNegative = f(lo) < 0;
    for (int i = 0; i < 200; ++i) {
        const double middle = 0.5 * (lo + hi);
        if (!(middle > lo && middle < hi)) break;
        if ((f(middle) < 0) == lowNegative)
            lo = middle;
        else
            hi = middle;
    }
    return 0.5 * (lo + hi);
}

// G(r) = u + r u'/2: the energy of a circular orbit of radius r.
double OrbitEnergy(const PairPotential& p, double r) {
    return p.energy(r) + 0.5 * r * p.derivative(r);
}

// The potential at one relative kinetic energy.
class Collision {
public:
    Collision(const PairPotential& potential, double energy) : potential_(potential), energy_(energy) {}

    double Energy() const { return energy_; }
    double Cutoff() const { return potential_.cutoff; }
    bool HasCutoff() const { return std::isfinite(potential_.cutoff); }
    double U(double r) const { return potential_.energy(r); }
    double DU(double r) const { return potential_.derivative(r); }
    double G(double r) const { return OrbitEnergy(potential_, r); }

    // B(r) = r^2 (1 - u/E), B' and a numerical B'' (used only to shape the
    // quadrature variables, so a few digits suffice).
    double B(double r) const { return r * r * (1 - U(r) / energy_); }
    double DB(double r) const {
        return 2 * r * (1 - U(r) / energy_) - r * r * potential_.derivative(r) / energy_;
    }
    double D2B(double r) const {
        const double step = 1e-4 * r;
        if (HasCutoff() && r + step > Cutoff())
            return (3 * DB(r) - 4 * DB(r - step) + DB(r - 2 * step)) / (2 * step);
        return (DB(r + step) - DB(r - step)) / (2 * step);
    }
    // B(from + offset) - B(from) for a small offset, without the cancellation
    // of the difference: the 7-point Gauss rule of B' (exact to degree 13).
    double BIncrease(double from, double offset) const {
        const double centre = from + 0.5 * offset, half = 0.5 * offset;
        double sum = quadrature::kGaussWeights[3] * DB(centre);
        for (int j = 1; j < 7; j += 2) {
            const double dx = half * quadrature::kKronrodNodes[j];
            sum += quadrature::kGaussWeights[j / 2] * (DB(centre - dx) + DB(centre + dx));
        }
        return sum * half;
    }

private:
    const PairPotential& potential_;
    double energy_;
};

struct Shape {
    double coreRadius;       // u = kCoreEnergy
    bool hasBarrier;         // G has its maximum inside the range
    double barrierRadius;    // where
    double barrierEnergy;    // the maximum: orbiting below it
    double cutoffBarrierEnergy;  // G just inside the cut-off, when positive
};

Shape AnalyseShape(const PairPotential& p) {
    if (!p.energy || !p.derivative) throw std::invalid_argument("the pair potential has no energy or no derivative");
    if (!(p.cutoff > 0)) throw std::invalid_argument("the cut-off of a pair potential must be positive");
    Shape shape{};
    double r = 1;
    for (int i = 0; p.energy(r) < kCoreEnergy; ++i) {
        if (i > 2000) throw std::invalid_argument("the pair potential has no repulsive core");
        r *= 0.97;
    }
    shape.coreRadius = r;
    const double end = std::isfinite(p.cutoff) ? p.cutoff : kFarRangeFactor * r;
    if (!(end > 2 * r)) throw std::invalid_argument("the cut-off of the pair potential lies inside its repulsive core");
    std::vector<double> radius(kScanPoints), g(kScanPoints);
    for (int i = 0; i < kScanPoints; ++i) {
        const auto k = static_cast<std::size_t>(i);
        radius[k] = i == kScanPoints - 1 ? end : r * std::pow(end / r, double(i) / (kScanPoints - 1));
        g[k] = OrbitEnergy(p, radius[k]);
        if (!std::isfinite(g[k])) throw std::invalid_argument("the pair potential is not finite over its range");
    }
    // Steps of G below rounding level (G may vanish identically, as for
    // u = r^-2) neither rise nor fall.
    double scale = 0;
    for (double value : radius) scale = std::max(scale, std::abs(p.energy(value)));
    const double noise = 1e-12 * scale;
    std::size_t top = 0;
    int localMaxima = 0, lastStep = 0;
    for (std::size_t k = 1; k < radius.size(); ++k) {
        if (g[k] > g[top]) top = k;
        const double step = g[k] - g[k - 1];
        const int sign = step > noise ? 1 : step < -noise ? -1 : 0;
        if (sign == -1 && lastStep == 1) ++localMaxima;
        if (sign != 0) lastStep = sign;
    }
    if (top == 0) throw std::invalid_argument("the pair potential's core is not repulsive enough");
    if (localMaxima > 1) throw std::invalid_argument("the pair potential has more than one orbiting barrier");
    if (top + 1 < radius.size() && g[top] > noise) {
        // Golden-section search for the maximum of G.
        double lo = radius[top - 1], hi = radius[top + 1];
        const double ratio = 0.5 * (std::sqrt(5.0) - 1);
        double x1 = hi - ratio * (hi - lo), x2 = lo + ratio * (hi - lo);
        double g1 = OrbitEnergy(p, x1), g2 = OrbitEnergy(p, x2);
        for (int i = 0; i < 200 && hi - lo > 1e-13 * hi; ++i) {
            if (g1 < g2) {
                lo = x1;
                x1 = x2;
                g1 = g2;
                x2 = lo + ratio * (hi - lo);
                g2 = OrbitEnergy(p, x2);
            } else {
                hi = x2;
                x2 = x1;
                g2 = g1;
                x1 = hi - ratio * (hi - lo);
                g1 = OrbitEnergy(p, x1);
            }
        }
        shape.hasBarrier = true;
        shape.barrierRadius = 0.5 * (lo + hi);
        shape.barrierEnergy = std::max({g1, g2, g[top]});
    }
    if (std::isfinite(p.cutoff)) shape.cutoffBarrierEnergy = std::max(OrbitEnergy(p, p.cutoff), 0.0);
    return shape;
}

// Where the closest approaches at one energy lie (see the top of the file).
struct Landscape {
    double headOn;              // closest approach at b = 0: u = E
    enum { kNone, kSmooth, kCutoff } barrier = kNone;
    double orbit = 0;           // r0: the smooth barrier, or the cut-off
    double orbitB = 0;          // B(r0) = b0^2
    double shadowStart = 0;     // r*: B(r*) = B(r0), r* < r0
    double barrierCurvature = 0;  // B''(r0), smooth barrier only
};

Landscape Survey(const Collision& c, const Shape& shape) {
    const double e = c.Energy();
    Landscape land{};
    double lo = shape.coreRadius;
    while (!(c.U(lo) > e)) lo *= 0.9;
    double hi = lo;
    while (c.U(hi) > e) hi *= 1.1;
    land.headOn = Bisect([&](double r) { return c.U(r) - e; }, lo, hi);
    if (shape.cutoffBarrierEnergy > 0 && e < shape.cutoffBarrierEnergy) {
        land.barrier = Landscape::kCutoff;
        land.orbit = c.Cutoff();
        land.orbitB = c.Cutoff() * c.Cutoff();
    } else if (shape.hasBarrier && e < shape.barrierEnergy) {
        land.barrier = Landscape::kSmooth;
        double end = c.HasCutoff() ? c.Cutoff() : 2 * shape.barrierRadius;
        while (!c.HasCutoff() && c.G(end) >= e) end *= 2;
        land.orbit = Bisect([&](double r) { return c.G(r) - e; }, shape.barrierRadius, end);
        land.orbitB = c.B(land.orbit);
        land.barrierCurvature = c.D2B(land.orbit);
    } else {
        return land;
    }
    // B rises from 0 at the head-on radius to a maximum where G = E, then
    // falls to B0 at the barrier: r* lies on the rise.
    const double top = Bisect([&](double r) { return c.G(r) - e; }, land.headOn,
                              shape.hasBarrier ? shape.barrierRadius : c.Cutoff());
    land.shadowStart = Bisect([&](double r) { return c.B(r) - land.orbitB; }, land.headOn, top);
    return land;
}

// One piece of the integral b int dy / (y sqrt(h(y))) of the deflection
// angle: from the point yEnd, where h is close to zero, over a length in the
// given direction of y. Near yEnd, h = delta + slope d + curvature d^2 in the
// distance d; reference is r there, where B(reference) - b^2 = delta exactly.
struct Piece {
    double yEnd, direction, length;
    double reference;
    double delta, slope, curvature;
};

double IntegratePiece(const Collision& c, double rm, double b, const Piece& piece) {
    if (!(piece.length > 0)) return 0;
    const double e = c.Energy();
    const double delta = std::max(piece.delta, 0.0);
    const double curvature =
        std::max({piece.curvature, piece.slope / piece.length, delta / (piece.length * piece.length), 1e-300});
    // An exact orbit has delta = slope = 0 and no finite integral; the
    // closest approaches used stay far enough from it (kOrbitEndGap) that
    // this floor never binds.
    const double slope = std::max({piece.slope, 1e-16 * curvature * piece.length, 0.0});
    const double root = 2 * std::sqrt(curvature * delta);
    const double v0 = slope + root;
    const auto model = [&](double d) { return delta + d * (slope + curvature * d); };
    const double vEnd = 2 * std::sqrt(curvature * model(piece.length)) + 2 * curvature * piece.length + slope;
    const double wEnd = std::log(vEnd / v0);
    if (!(wEnd > 0)) return 0;
    // Near an orbit B' = (2r/E)(E - G) is a small difference of larger
    // terms, and h inherits its rounding: relative to h, about
    // 8 eps r^2 (E + |u| + |r u'|/2) / (E v0) where h is smallest. The piece
    // is asked for no more than ten times that.
    const double ref = piece.reference;
    const double size = e + std::abs(c.U(ref)) + std::abs(0.5 * ref * c.DU(ref));
    const double noise = 8 * kRounding * ref * ref * size / (e * v0);
    const quadrature::Tolerance tolerance{std::max(kDeflectionRelativeTolerance, 10 * noise),
                                          kDeflectionAbsoluteTolerance, kDeflectionIntervals};
    const auto integrand = [&](double w) {
        const double ew = std::exp(w);
        double d = std::expm1(w) * (v0 * (ew + 1) - 2 * slope) / (4 * curvature * ew);
        d = std::clamp(d, 0.0, piece.length);
        const double y = piece.yEnd + piece.direction * d;
        // r - reference from d itself: through y it would keep only the
        // digits of d that survive the addition to yEnd.
        const double offset = -piece.reference * piece.direction * d / y;
        // y^2 h = rm^2 (1 - u/E) - y^2 b^2; where that difference cancels
        // most of its terms, h comes from B' instead.
        const double near = rm * rm * (1 - c.U(rm / y) / e), far = y * y * b * b;
        double g = near - far;
        if (g < 1e-3 * (std::abs(near) + far) && std::abs(offset) <= 0.02 * piece.reference)
            g = y * y * (delta + c.BIncrease(piece.reference, offset));
        const double modelValue = model(d);
        if (!(g > 0)) g = y * y * modelValue;
        return b / std::sqrt(g) * std::sqrt(modelValue / curvature);
    };
    return quadrature::IntegrateAdaptive(integrand, 0.0, wEnd, tolerance);
}

// chi of the collision whose closest approach is rm (a radius the landscape
// admits).
double DeflectionAtClosestApproach(const Collision& c, const Landscape& land, double rm) {
    const double b2 = c.B(rm);
    const double b = std::sqrt(std::max(b2, 0.0));
    const double yLow = c.HasCutoff() ? rm / c.Cutoff() : 0.0;
    double integral = c.HasCutoff() ? std::asin(std::min(b / c.Cutoff(), 1.0)) : 0.0;  // beyond the cut-off
    const double dB = c.DB(rm);
    Piece closest{1, -1, 1 - yLow, rm, 0, std::max(dB * rm, 0.0), 0.5 * c.D2B(rm) * rm * rm + dB * rm};
    if (land.barrier == Landscape::kSmooth && rm < land.orbit) {
        // The path passes over the barrier at y0.
        const double y0 = rm / land.orbit;
        const double delta = land.orbitB - b2;
        const double curvature = 0.5 * land.barrierCurvature * std::pow(land.orbit, 4) / (rm * rm);
        closest.length = 0.5 * (1 - y0);
        integral += IntegratePiece(c, rm, b, closest);
        integral += IntegratePiece(c, rm, b, {y0, 1, 0.5 * (1 - y0), land.orbit, delta, 0, curvature});
        integral += IntegratePiece(c, rm, b, {y0, -1, y0 - yLow, land.orbit, delta, 0, curvature});
    } else if (land.barrier == Landscape::kCutoff && rm < land.orbit) {
        // The path crosses the cut-off where h = rc^2 - b^2 is small.
        const double rc = c.Cutoff();
        const double dBc = c.DB(rc), d2Bc = c.D2B(rc);
        const double slope = -dBc * rc * rc / rm;
        const double curvature = 0.5 * (d2Bc * std::pow(rc, 4) + 2 * dBc * std::pow(rc, 3)) / (rm * rm);
        closest.length = 0.5 * (1 - yLow);
        integral += IntegratePiece(c, rm, b, closest);
        integral += IntegratePiece(c, rm, b, {yLow, 1, 0.5 * (1 - yLow), rc, rc * rc - b2, slope, curvature});
    } else {
        integral += IntegratePiece(c, rm, b, closest);
    }
    return kPi - 2 * integral;
}

using Pair = quadrature::Values<2>;

// (1 - cos chi) B'(rm) and (3/2) sin^2 chi B'(rm): the integrands of Q^(1)*
// and Q^(2)* over the closest approach.
Pair CrossSectionIntegrand(const Collision& c, const Landscape& land, double rm) {
    const double chi = DeflectionAtClosestApproach(c, land, rm);
    const double dB = c.DB(rm);
    const double halfSine = std::sin(0.5 * chi);
    const double sine = std::sin(chi);
    return {2 * halfSine * halfSine * dB, 1.5 * sine * sine * dB};
}

void Accumulate(Pair& total, const Pair& part) {
    total[0] += part[0];
    total[1] += part[1];
}

// The integral over closest approaches in [lo, hi], plain.
Pair IntegrateRange(const Collision& c, const Landscape& land, double lo, double hi) {
    if (!(hi > lo)) return {0, 0};
    return quadrature::IntegrateAdaptive<2>([&](double rm) { return CrossSectionIntegrand(c, land, rm); }, lo, hi,
                                            kCrossSectionTolerance);
}

// The integral over closest approaches between end and end + span (span of
// either sign), in t = -ln(|rm - end| / |span|), down to |rm - end| = gap.
Pair IntegrateTowardEnd(const Collision& c, const Landscape& land, double end, double span, double gap) {
    const double tEnd = std::log(std::abs(span) / gap);
    if (!(tEnd > 0)) return {0, 0};
    const auto integrand = [&](double t) {
        const double offset = span * std::exp(-t);
        Pair value = CrossSectionIntegrand(c, land, end + offset);
        value[0] *= std::abs(offset);
        value[1] *= std::abs(offset);
        return value;
    };
    return quadrature::IntegrateAdaptive<2>(integrand, 0.0, tEnd, kCrossSectionTolerance);
}

// The integral over closest approaches from lo to infinity, in q = 1/rm.
Pair IntegrateToInfinity(const Collision& c, const Landscape& land, double lo) {
    const auto integrand = [&](double q) {
        const double rm = 1 / q;
        Pair value = CrossSectionIntegrand(c, land, rm);
        value[0] *= rm * rm;
        value[1] *= rm * rm;
        return value;
    };
    return quadrature::IntegrateAdaptive<2>(integrand, 0.0, 1 / lo, kCrossSectionTolerance);
}

CrossSections CrossSectionsAt(const PairPotential& potential, const Shape& shape, double energy) {
    const Collision c(potential, energy);
    const Landscape land = Survey(c, shape);
    Pair total{0, 0};
    double outerStart = land.headOn;  // where the closest approaches beyond the barrier begin
    if (land.barrier != Landscape::kNone) {
        const double rs = land.shadowStart;
        const double middle = 0.5 * (land.headOn + rs);
        Accumulate(total, IntegrateRange(c, land, land.headOn, middle));
        Accumulate(total, IntegrateTowardEnd(c, land, rs, middle - rs, kEndGap * rs));
        outerStart = land.orbit;
    }
    if (land.barrier == Landscape::kCutoff) {
        // Beyond the cut-off nothing is deflected.
    } else if (c.HasCutoff()) {
        const double rc = c.Cutoff();
        const double middle = 0.5 * (outerStart + rc);
        if (land.barrier == Landscape::kSmooth)
            Accumulate(total, IntegrateTowardEnd(c, land, outerStart, middle - outerStart, kOrbitEndGap * outerStart));
        else
            Accumulate(total, IntegrateRange(c, land, outerStart, middle));
        Accumulate(total, IntegrateTowardEnd(c, land, rc, middle - rc, kEndGap * rc));
    } else {
        double split = 2 * std::max(outerStart, shape.hasBarrier ? shape.barrierRadius : 0.0);
        if (land.barrier == Landscape::kSmooth) {
            split = 2 * outerStart;
            Accumulate(total, IntegrateTowardEnd(c, land, outerStart, split - outerStart, kOrbitEndGap * outerStart));
        } else {
            Accumulate(total, IntegrateRange(c, land, outerStart, split));
        }
        Accumulate(total, IntegrateToInfinity(c, land, split));
    }
    return {total[0], total[1]};
}

void CheckEnergy(double energy) {
    if (!(energy > 0 && std::isfinite(energy)))
        throw std::invalid_argument("the relative kinetic energy of a collision must be a positive finite number");
}

}  // namespace

double DeflectionAngle(const PairPotential& potential, double energy, double impactParameter) {
    CheckEnergy(energy);
    if (!(impactParameter >= 0 && std::isfinite(impactParameter)))
        throw std::invalid_argument("the impact parameter of a collision must be a finite number of at least 0");
    const Shape shape = AnalyseShape(potential);
    const Collision c(potential, energy);
    if (c.HasCutoff() && impactParameter >= c.Cutoff()) return 0;
    const Landscape land = Survey(c, shape);
    const double b2 = impactParameter * impactParameter;
    if (b2 == 0) return kPi;  // head-on: straight back
    const auto f = [&](double r) { return c.B(r) - b2; };
    double rm;
    if (land.barrier != Landscape::kNone && b2 < land.orbitB) {
        rm = Bisect(f, land.headOn, land.shadowStart);
    } else if (land.barrier != Landscape::kNone && !(b2 > land.orbitB)) {
        throw std::domain_error("the collision orbits at this impact parameter: its deflection angle has no finite value");
    } else {
        const double start = land.barrier != Landscape::kNone ? land.orbit : land.headOn;
        double end = std::max(2 * start, 2 * impactParameter);
        if (c.HasCutoff()) end = c.Cutoff();
        while (!(f(end) > 0)) end *= 2;
        rm = Bisect(f, start, end);
    }
    return DeflectionAtClosestApproach(c, land, rm);
}

CrossSections ReducedCrossSections(const PairPotential& potential, double energy) {
    CheckEnergy(energy);
    return CrossSectionsAt(potential, AnalyseShape(potential), energy);
}

CollisionThresholds Thresholds(const PairPotential& potential) {
    const Shape shape = AnalyseShape(potential);
    return {shape.hasBarrier ? shape.barrierEnergy : 0.0, shape.cutoffBarrierEnergy};
}

namespace {

// The factorial (s + 1)! of the normalisation.
double Factorial(int n) {
    double f = 1;
    for (int k = 2; k <= n; ++k) f *= k;
    return f;
}

// Width in ln E beyond the thermal weight's reach on either side: the weight
// exp(-E/T) (E/T)^(s+2) is below 1e-17 of its peak below E = 1e-6 T and above
// E = 60 T for every s used.
constexpr double kLowEnergyFactor = 1e-6;
constexpr double kHighEnergyFactor = 60;
// Geometric grading of the panels toward a threshold, in ln E.
constexpr double kGradingRatio = 0.2;
constexpr double kFinestPanel = 1e-6;

// The ends of the panels of the rule in ln E over [lo, hi]: uniform panels
// of at most `width`, and within `width` of each threshold (where Q has terms
// like d ln d and d cos(a ln d) in the distance d to it) panels shrinking
// geometrically toward it down to kFinestPanel.
std::vector<double> PanelEnds(double lo, double hi, const std::vector<double>& thresholds, double width) {
    std::vector<double> breaks{lo};
    breaks.insert(breaks.end(), thresholds.begin(), thresholds.end());
    breaks.push_back(hi);
    std::vector<double> ends{lo};
    for (std::size_t k = 0; k + 1 < breaks.size(); ++k) {
        const double a = breaks[k], b = breaks[k + 1];
        const bool gradedStart = k > 0, gradedEnd = k + 2 < breaks.size();
        const double near = std::min(width, 0.5 * (b - a));
        const int layers = static_cast<int>(std::ceil(std::log(kFinestPanel / near) / std::log(kGradingRatio)));
        if (gradedStart)
            for (int j = layers; j >= 1; --j) ends.push_back(a + near * std::pow(kGradingRatio, j));
        const double from = gradedStart ? a + near : a, to = gradedEnd ? b - near : b;
        if (gradedStart) ends.push_back(from);
        if (to > from) {
            const int panels = std::max(1, static_cast<int>(std::ceil((to - from) / width)));
            for (int j = 1; j < panels; ++j) ends.push_back(from + (to - from) * j / panels);
            ends.push_back(to);
        }
        if (gradedEnd)
            for (int j = 1; j <= layers; ++j) ends.push_back(b - near * std::pow(kGradingRatio, j));
        ends.push_back(b);
    }
    return ends;
}

}  // namespace

CrossSectionSamples SampleCrossSections(const PairPotential& potential, const SamplingOptions& options) {
    if (!(options.minTemperature > 0 && options.maxTemperature > options.minTemperature &&
          std::isfinite(options.maxTemperature)))
        throw std::invalid_argument("the temperatures of cross-section samples must be positive and increasing");
    if (!(options.panelWidth > 0) || options.panelOrder < 2)
        throw std::invalid_argument("the sampling panels need a positive width and at least 2 nodes");
    const Shape shape = AnalyseShape(potential);
    const double lo = std::log(kLowEnergyFactor * options.minTemperature);
    const double hi = std::log(kHighEnergyFactor * options.maxTemperature);
    std::vector<double> thresholds;
    for (double threshold : {shape.hasBarrier ? shape.barrierEnergy : 0.0, shape.cutoffBarrierEnergy})
        if (threshold > 0 && std::log(threshold) > lo && std::log(threshold) < hi)
            thresholds.push_back(std::log(threshold));
    std::sort(thresholds.begin(), thresholds.end());
    const std::vector<double> ends = PanelEnds(lo, hi, thresholds, options.panelWidth);
    const quadrature::GaussLegendreRule rule = quadrature::GaussLegendre(options.panelOrder);
    CrossSectionSamples samples{options.minTemperature, options.maxTemperature, {}, {}, {}, {}};
    for (std::size_t k = 0; k + 1 < ends.size(); ++k) {
        const double a = ends[k], b = ends[k + 1];
        if (!(b > a)) continue;
        for (std::size_t i = 0; i < rule.nodes.size(); ++i) {
            const double energy = std::exp(0.5 * (a + b) + 0.5 * (b - a) * rule.nodes[i]);
            const CrossSections q = CrossSectionsAt(potential, shape, energy);
            samples.energy.push_back(energy);
            samples.weight.push_back(0.5 * (b - a) * rule.weights[i]);
            samples.q1.push_back(q.q1);
            samples.q2.push_back(q.q2);
        }
    }
    return samples;
}

double ReducedCollisionIntegral(const CrossSectionSamples& samples, int l, int s, double temperature) {
    if (l != 1 && l != 2) throw std::invalid_argument("collision integrals are computed for l = 1 and l = 2 only");
    if (s < 1 || s > 6) throw std::invalid_argument("collision integrals are computed for 1 <= s <= 6 only");
    if (!(temperature >= samples.minTemperature && temperature <= samples.maxTemperature))
        throw std::out_of_range("the temperature " + std::to_string(temperature) +
                                " lies outside the range of the cross-section samples");
    const std::vector<double>& q = l == 1 ? samples.q1 : samples.q2;
    double sum = 0;
    for (std::size_t i = 0; i < samples.energy.size(); ++i) {
        const double z = samples.energy[i] / temperature;
        sum += samples.weight[i] * std::exp(-z) * std::pow(z, s + 2) * q[i];
    }
    return sum / Factorial(s + 1);
}

CollisionIntegrals ReducedCollisionIntegrals(const CrossSectionSamples& samples, double temperature) {
    return {ReducedCollisionIntegral(samples, 1, 1, temperature), ReducedCollisionIntegral(samples, 2, 2, temperature)};
}

}  // namespace fdravel::transport
