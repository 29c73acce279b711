// Brown's characteristic curves (curve_conditions.h) of one equation of
// state, each traced in the (T*, rho*) plane from its zero-density end, the
// equation's own landmark (equation_virial.h), to where it ends:
//  - on the saturation curve (below the equation's T_c, where the curve
//    enters the two-phase region from the liquid or the vapour side);
//  - on the freezing line of the full potential (solid_fluid.h; below the
//    triple point the fluid's density at the triple point, as the standing
//    has it), for equations of the full potential;
//  - at the bounds of the search: 0.3 <= T* <= 1000, rho* <= 1.5 (or the
//    equation's rho_max), where the equation gives no finite value, or where
//    the condition has no solution near the last point.
// The curve is followed by pseudo-arclength continuation in (ln T*, rho*),
// so that it may fold back in either; every point meets its condition to
// kConditionTolerance of the scale of its terms, and the last point lies on
// the boundary that ends it (bisection along the curve). A scan of the fluid
// region finds where the condition holds off the traced curve (a curve that
// splits into pieces, or one without a zero-density end). The equation's
// stated range does not end a curve: each point says whether it lies inside
// it (the standing's in_range rule).
#pragma once

#include <optional>
#include <vector>

#include "fdravel/eos/registry.h"
#include "fdravel/virial/curve_conditions.h"

namespace fdravel::virial {

struct CurvePoint {
    double T, rho, p;
    bool inRange;  // T_min <= T* <= T_max, rho* <= rho_max, p* <= p_max
};

enum class CurveEnd {
    kSaturation,   // on the saturated liquid's or vapour's density
    kFreezing,     // on the fluid's density at freezing
    kSearchLimit,  // T* or rho* reached the bounds of the search
    kNotFinite,    // the equation has no finite value beyond the last point
    kLost,         // the condition has no solution next to the last point
};

// Where the curve turns back in rho* (a largest or smallest density along
// it) or in T*.
struct CurveFold {
    double T, rho;
    bool inDensity;  // else in temperature
};

// A zero of the condition off the traced curve.
struct CurvePiecePoint {
    double T, rho;
};

struct CharacteristicCurve {
    CurveKind kind;
    // From the zero-density end (rho* = 0, p* = 0) on; empty where the
    // equation has no landmark for the curve in 0.3 <= T* <= 1000.
    std::vector<CurvePoint> points;
    CurveEnd end = CurveEnd::kLost;
    bool liquidSide = false;  // for kSaturation: ends on the liquid's density
    std::vector<CurveFold> folds;
    // The local maxima of p* along the curve (Brown: one).
    int pressureMaxima = 0;
    // The largest |residual| / scale over the points.
    double worstResidual = 0;
    // Where the condition also holds in the fluid but the curve does not
    // pass: zeros found by a scan of 30 densities up to the density limit,
    // each over 240 geometric temperatures 0.3..1000, farther than two steps
    // of the scan from the curve. Empty when the condition
    // has no other piece there (at the scan's resolution).
    std::vector<CurvePiecePoint> otherPieces;
};

// The bounds of the search (besides the exact coefficients' temperatures).
inline constexpr double kCurveDensityLimit = 1.5;

CharacteristicCurve TraceCharacteristicCurve(const eos::Equation& eq, CurveKind kind);

// The four curves, in the order of kCurveKinds.
std::vector<CharacteristicCurve> CharacteristicCurves(const eos::Equation& eq);

}  // namespace fdravel::virial
