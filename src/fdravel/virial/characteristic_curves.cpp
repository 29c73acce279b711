#include "fdravel/virial/characteristic_curves.h"

#include <algorithm>
#include <cmath>

#include "fdravel/phase/critical_point.h"
#include "fdravel/phase/phase_errors.h"
#include "fdravel/phase/saturation.h"
#include "fdravel/phase/solid_fluid.h"
#include "fdravel/phase/standing.h"
#include "fdravel/virial/equation_virial.h"

namespace fdravel::virial {
namespace {

// A point of the (ln T*, rho*) plane.
struct Vec {
    double x, rho;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.rho + b.rho}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.rho - b.rho}; }
Vec operator*(double s, Vec a) { return {s * a.x, s * a.rho}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.rho * b.rho; }
double Norm(Vec a) { return std::hypot(a.x, a.rho); }

constexpr double kFirstStep = 0.002;    // in (ln T*, rho*)
constexpr double kLargestStep = 0.02;
constexpr double kSmallestStep = 1e-9;
constexpr double kDifferenceStep = 1e-6;  // of the gradient, in ln T* and rho*
constexpr double kLargestTurn = 0.2;      // radians between successive tangents
constexpr int kStepLimit = 100000;
// The grid of the scan for other pieces: densities up to the limit, and
// temperatures geometric over the search's span.
constexpr int kScanDensities = 30;
constexpr int kScanTemperatures = 240;

// The boundaries that can end a curve: the fluid region's and the search's.
enum class Boundary { kNone, kFreezing, kLiquid, kVapour, kLowestT, kHighestT, kDensityLimit };

CurveEnd EndAt(Boundary b) {
    switch (b) {
        case Boundary::kFreezing: return CurveEnd::kFreezing;
        case Boundary::kLiquid:
        case Boundary::kVapour: return CurveEnd::kSaturation;
        default: return CurveEnd::kSearchLimit;
    }
}

class Tracer {
public:
    Tracer(const eos::Equation& eq, CurveKind kind)
        : eq_(eq),
          kind_(kind),
          critical_(phase::FindCriticalPoint(eq)),
          solid_(phase::HasFullPotentialSolid(eq)),
          rhoLimit_(std::min(kCurveDensityLimit, eq.info.range.rhoMax)) {}

    CharacteristicCurve Trace(double T0) const {
        CharacteristicCurve curve;
        curve.kind = kind_;
        Vec y{std::log(T0), 0.0};
        Push(curve, y, T0);  // the landmark itself, not exp(ln T0)
        Vec gradient;
        if (!Gradient(y, gradient)) {
            curve.end = CurveEnd::kNotFinite;
            return curve;
        }
        Vec t = Tangent(gradient, {0, 1});
        double ds = kFirstStep;
        for (int step = 0; step < kStepLimit; ++step) {
            const Vec predicted = y + ds * t;
            Vec next = predicted;
            Vec nextGradient;
            int iterations = 0;
            bool ok = predicted.rho >= 0 && Correct(next, predicted, t, nextGradient, iterations);
            Vec nextT{0, 0};
            if (ok) {
                nextT = Tangent(nextGradient, t);
                ok = Norm(next - y) <= 2 * ds && std::acos(std::clamp(Dot(nextT, t), -1.0, 1.0)) <= kLargestTurn;
            }
            if (!ok) {
                ds /= 2;
                if (ds < kSmallestStep) {
                    curve.end = Value(predicted) ? CurveEnd::kLost : CurveEnd::kNotFinite;
                    return Finish(curve);
                }
                continue;
            }
            const double T = std::exp(next.x);
            const Boundary crossed = Crossed(y, next);
            if (crossed != Boundary::kNone) {
                Push(curve, EndOnBoundary(y, next, crossed));
                curve.end = EndAt(crossed);
                curve.liquidSide = crossed == Boundary::kLiquid;
                return Finish(curve);
            }
            if ((nextT.rho < 0) != (t.rho < 0)) curve.folds.push_back({T, next.rho, true});
            if ((nextT.x < 0) != (t.x < 0)) curve.folds.push_back({T, next.rho, false});
            Push(curve, next);
            y = next;
            t = nextT;
            if (iterations <= 3) ds = std::min(1.5 * ds, kLargestStep);
        }
        curve.end = CurveEnd::kSearchLimit;
        return Finish(curve);
    }

private:
    struct Evaluation {
        double residual, scale, smoothScale;
    };

    std::optional<Evaluation> Evaluate(Vec y) const {
        const double T = std::exp(y.x);
        const ad::Jet2<double> a = eq_.alphaRJet(T, y.rho);
        const ConditionValue c = Condition(kind_, a, T, y.rho);
        const double smooth = std::sqrt(a.dy * a.dy + y.rho * a.dyy * y.rho * a.dyy + T * a.dxy * T * a.dxy);
        if (!std::isfinite(c.residual) || !std::isfinite(c.scale) || !(smooth > 0)) return std::nullopt;
        return Evaluation{c.residual, c.scale, smooth};
    }

    // The condition over its smooth scale: the function whose zero is traced.
    std::optional<double> Value(Vec y) const {
        const auto e = Evaluate(y);
        if (!e) return std::nullopt;
        return e->residual / e->smoothScale;
    }

    bool Gradient(Vec y, Vec& gradient) const {
        const double h = kDifferenceStep;
        const auto xUp = Value({y.x + h, y.rho}), xDown = Value({y.x - h, y.rho});
        // One-sided in rho* at zero density.
        const bool central = y.rho >= h;
        const auto rUp = Value({y.x, y.rho + h}), rDown = central ? Value({y.x, y.rho - h}) : Value(y);
        if (!xUp || !xDown || !rUp || !rDown) return false;
        gradient = {(*xUp - *xDown) / (2 * h), (*rUp - *rDown) / (central ? 2 * h : h)};
        return std::isfinite(gradient.x) && std::isfinite(gradient.rho) && Norm(gradient) > 0;
    }

    // The unit tangent along the curve, oriented as previous.
    static Vec Tangent(Vec gradient, Vec previous) {
        Vec t{-gradient.rho, gradient.x};
        t = (1 / Norm(t)) * t;
        return Dot(t, previous) < 0 ? -1.0 * t : t;
    }

    // Newton's method on value(y) = 0 and direction . (y - anchor) = 0.
    bool Correct(Vec& y, Vec anchor, Vec direction, Vec& gradient, int& iterations) const {
        for (iterations = 1; iterations <= 12; ++iterations) {
            const auto g = Value(y);
            if (!g || !Gradient(y, gradient)) return false;
            const double c = Dot(direction, y - anchor);
            const double det = gradient.x * direction.rho - gradient.rho * direction.x;
            if (det == 0) return false;
            const Vec step{(-*g * direction.rho + c * gradient.rho) / det, (-c * gradient.x + *g * direction.x) / det};
            y = y + step;
            if (y.rho < 0) return false;
            if (Norm(step) <= 1e-14 * (1 + std::fabs(y.x))) break;
        }
        const auto e = Evaluate(y);
        if (!e || std::fabs(e->residual) > kConditionTolerance * e->scale) return false;
        return Gradient(y, gradient);
    }

    double DensityAtFreezing(double T) const {
        return phase::FreezingDensity(std::max(T, phase::kTripleTemperature));
    }

    // The boundary between y (inside) and next, or none.
    Boundary Crossed(Vec y, Vec next) const {
        for (Boundary b : {Boundary::kLowestT, Boundary::kHighestT, Boundary::kDensityLimit}) {
            if (Distance(b, next) < 0) return b;
        }
        const double T = std::exp(next.x);
        if (solid_ && next.rho >= DensityAtFreezing(T)) return Boundary::kFreezing;
        if (T >= critical_.T) return Boundary::kNone;
        phase::SaturationState s;
        try {
            s = phase::Saturation(eq_, T);
        } catch (const phase::PhaseError&) {
            return Boundary::kNone;  // no coexistence known there: nothing to end on
        }
        if (next.rho <= s.rhoVap || next.rho >= s.rhoLiq) return Boundary::kNone;
        return LiquidSide(y) ? Boundary::kLiquid : Boundary::kVapour;
    }

    bool LiquidSide(Vec y) const {
        const double T = std::exp(y.x);
        if (T >= critical_.T) return y.rho >= critical_.rho;
        try {
            return y.rho >= phase::Saturation(eq_, T).rhoLiq;
        } catch (const phase::PhaseError&) {
            return y.rho >= critical_.rho;
        }
    }

    // Whether (T*, rho*) is a fluid state the curves may pass: below the
    // density limit and the freezing line, outside the two-phase region.
    bool InFluid(double T, double rho) const {
        if (rho > rhoLimit_ || (solid_ && rho >= DensityAtFreezing(T))) return false;
        if (T >= critical_.T) return true;
        try {
            const phase::SaturationState s = phase::Saturation(eq_, T);
            return rho <= s.rhoVap || rho >= s.rhoLiq;
        } catch (const phase::PhaseError&) {
            return false;  // not known to be fluid
        }
    }

    // Positive inside the fluid, zero on the boundary.
    double Distance(Boundary b, Vec y) const {
        if (b == Boundary::kLowestT) return y.x - std::log(kExactLowestTemperature);
        if (b == Boundary::kHighestT) return std::log(kExactHighestTemperature) - y.x;
        if (b == Boundary::kDensityLimit) return rhoLimit_ - y.rho;
        const double T = std::exp(y.x);
        if (b == Boundary::kFreezing) return DensityAtFreezing(T) - y.rho;
        if (T >= critical_.T) return 1;
        try {
            const phase::SaturationState s = phase::Saturation(eq_, T);
            return b == Boundary::kLiquid ? y.rho - s.rhoLiq : s.rhoVap - y.rho;
        } catch (const phase::PhaseError&) {
            return 1;
        }
    }

    // Bisection along the curve between inside and outside, each trial point
    // corrected onto the curve across the chord.
    Vec EndOnBoundary(Vec inside, Vec outside, Boundary b) const {
        const Vec chord = outside - inside;
        const Vec direction = (1 / Norm(chord)) * chord;
        double lo = 0, hi = 1;
        Vec best = inside;
        for (int i = 0; i < 80 && (hi - lo) * Norm(chord) > 1e-15; ++i) {
            const double mid = (lo + hi) / 2;
            const Vec anchor = inside + mid * chord;
            Vec y = anchor, gradient;
            int iterations = 0;
            if (!Correct(y, anchor, direction, gradient, iterations)) {
                hi = mid;  // no point of the curve there: keep to the known side
                continue;
            }
            if (Distance(b, y) >= 0) {
                lo = mid;
                best = y;
            } else {
                hi = mid;
            }
        }
        return best;
    }

    void Push(CharacteristicCurve& curve, Vec y) const { Push(curve, y, std::exp(y.x)); }
    void Push(CharacteristicCurve& curve, Vec y, double T) const {
        const ad::Jet2<double> a = eq_.alphaRJet(T, y.rho);
        const double p = y.rho * T * (1 + y.rho * a.dy);
        curve.points.push_back({T, y.rho, p, models::InsideRange(eq_.info.range, T, y.rho, p)});
        if (const auto e = Evaluate(y)) {
            curve.worstResidual = std::max(curve.worstResidual, std::fabs(e->residual) / e->scale);
        }
    }

public:
    // The zeros of the condition on a grid over the fluid's (T*, rho*) that
    // the traced curve does not pass near: pieces of the condition not
    // connected to its zero-density end.
    std::vector<CurvePiecePoint> OtherPieces(const CharacteristicCurve& curve) const {
        std::vector<CurvePiecePoint> pieces;
        const double lnLo = std::log(kExactLowestTemperature), lnHi = std::log(kExactHighestTemperature);
        const double lnStep = (lnHi - lnLo) / (kScanTemperatures - 1);
        for (int j = 1; j <= kScanDensities; ++j) {
            const double rho = rhoLimit_ * j / kScanDensities;
            // Where the traced curve crosses this density, in ln T*.
            std::vector<double> crossings;
            const auto& p = curve.points;
            for (std::size_t i = 0; i + 1 < p.size(); ++i) {
                const double a = p[i].rho - rho, b = p[i + 1].rho - rho;
                if ((a <= 0) != (b <= 0)) {
                    const double w = a / (a - b);
                    crossings.push_back((1 - w) * std::log(p[i].T) + w * std::log(p[i + 1].T));
                }
            }
            std::optional<double> previous;
            for (int k = 0; k < kScanTemperatures; ++k) {
                const double x = lnLo + lnStep * k;
                const auto e = Evaluate({x, rho});
                if (!e) {
                    previous.reset();
                    continue;
                }
                if (previous && (*previous < 0) != (e->residual < 0)) {
                    const double root = x - lnStep / 2;
                    bool onCurve = false;
                    for (double c : crossings) onCurve = onCurve || std::fabs(c - root) <= 2 * lnStep;
                    if (!onCurve && InFluid(std::exp(root), rho)) pieces.push_back({std::exp(root), rho});
                }
                previous = e->residual;
            }
        }
        return pieces;
    }

private:
    static CharacteristicCurve Finish(CharacteristicCurve& curve) {
        const auto& p = curve.points;
        for (std::size_t i = 1; i + 1 < p.size(); ++i) {
            if (p[i].p > p[i - 1].p && p[i].p > p[i + 1].p) ++curve.pressureMaxima;
        }
        return std::move(curve);
    }

    const eos::Equation& eq_;
    CurveKind kind_;
    phase::CriticalPoint critical_;
    bool solid_;
    double rhoLimit_;
};

std::optional<double> Landmark(const VirialLandmarks& l, CurveKind kind) {
    switch (kind) {
        case CurveKind::kZeno:
        case CurveKind::kBoyle: return l.boyle;
        case CurveKind::kJouleThomson: return l.jouleThomson;
        case CurveKind::kAmagat: return l.amagat;
    }
    return std::nullopt;
}

CharacteristicCurve Trace(const eos::Equation& eq, CurveKind kind, const VirialLandmarks& landmarks) {
    const std::optional<double> T0 = Landmark(landmarks, kind);
    const Tracer tracer(eq, kind);
    CharacteristicCurve curve;
    if (T0) {
        curve = tracer.Trace(*T0);
    } else {
        curve.kind = kind;
        curve.end = CurveEnd::kLost;
    }
    curve.otherPieces = tracer.OtherPieces(curve);
    return curve;
}

}  // namespace

CharacteristicCurve TraceCharacteristicCurve(const eos::Equation& eq, CurveKind kind) {
    return Trace(eq, kind, EquationLandmarks(eq));
}

std::vector<CharacteristicCurve> CharacteristicCurves(const eos::Equation& eq) {
    const VirialLandmarks landmarks = EquationLandmarks(eq);
    std::vector<CharacteristicCurve> curves;
    for (CurveKind kind : kCurveKinds) curves.push_back(Trace(eq, kind, landmarks));
    return curves;
}

}  // namespace fdravel::virial
