// Brown's characteristic curves of a fluid: where its compressibility factor
// Z = 1 + rho alpha_r,rho behaves as the ideal gas's in one respect.
//
//   Zeno:                   Z = 1                    rho alpha_rho = 0
//   Boyle:                  (dZ/drho)_T = 0          alpha_rho + rho alpha_rhorho = 0
//   Joule-Thomson inversion (dZ/dT)_p = 0, mu_JT = 0
//                                                    T alpha_rhoT - alpha_rho - rho alpha_rhorho = 0
//   Amagat:                 (dZ/dT)_rho = 0          T alpha_rhoT = 0
//
// (E. H. Brown, Bull. Inst. Int. Froid Annexe 1960-1, 169 (1960); for the
// Lennard-Jones equations, S. Stephan and U. K. Deiters, Int. J.
// Thermophys. 41, 147 (2020).) The Joule-Thomson condition is
// T (dp/dT)_rho = rho (dp/drho)_T, i.e. T Z_T = rho Z_rho. Each is written
// here divided by rho, so that at rho -> 0 it becomes the condition on B2 of
// the zero-density landmark: B2 = 0 (Zeno and Boyle), T dB2/dT - B2 = 0,
// dB2/dT = 0.
#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "fdravel/eos/autodiff/jet2.h"

namespace fdravel::virial {

enum class CurveKind { kZeno, kBoyle, kJouleThomson, kAmagat };

inline constexpr std::array<CurveKind, 4> kCurveKinds = {CurveKind::kZeno, CurveKind::kBoyle,
                                                         CurveKind::kJouleThomson, CurveKind::kAmagat};

// "zeno", "boyle", "jt-inversion", "amagat".
constexpr std::string_view CurveName(CurveKind kind) {
    switch (kind) {
        case CurveKind::kZeno: return "zeno";
        case CurveKind::kBoyle: return "boyle";
        case CurveKind::kJouleThomson: return "jt-inversion";
        case CurveKind::kAmagat: return "amagat";
    }
    return "";
}

// The condition divided by rho, and the scale of its terms,
// |alpha_rho| + |rho alpha_rhorho| + |T alpha_rhoT|: a point is on the curve
// when |residual| <= tolerance * scale.
struct ConditionValue {
    double residual;
    double scale;
};

// From alpha_r's jet in (x, y) = (T*, rho*) at (T, rho).
inline ConditionValue Condition(CurveKind kind, const ad::Jet2<double>& a, double T, double rho) {
    const double first = a.dy, second = rho * a.dyy, mixed = T * a.dxy;
    const double scale = std::fabs(first) + std::fabs(second) + std::fabs(mixed);
    switch (kind) {
        case CurveKind::kZeno: return {first, scale};
        case CurveKind::kBoyle: return {first + second, scale};
        case CurveKind::kJouleThomson: return {mixed - first - second, scale};
        case CurveKind::kAmagat: return {mixed, scale};
    }
    return {NAN, scale};
}

// How closely every point of a traced curve meets its condition.
inline constexpr double kConditionTolerance = 1e-12;

}  // namespace fdravel::virial
