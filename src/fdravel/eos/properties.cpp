#include "fdravel/eos/properties.h"
#include "fdravel/eos/registry.h"

#include <cmath>

#include "fdravel/eos/evaluation_error.h"

namespace fdravel::eos {

double RequireFiniteResult(double x, const Equation& eq, std::string_view quantity, double T, double rho) {
    if (std::isfinite(x)) return x;
    throw EvaluationError(eq.Name(), quantity,
                          std::isnan(x) ? EvaluationError::Kind::kNotANumber : EvaluationError::Kind::kOverflow, T, rho);
}

double SecondVirial(const Equation& eq, double T) { return eq.alphaRRho1(T, 0.0).c[1]; }

namespace {

constexpr std::string_view kAlphaR = "α_r";
constexpr std::string_view kPressure = "p*";

// Every property but B2, from alpha_r and its derivatives at (T*, rho*).
Properties PropertiesWithoutB2(const Equation& eq, double T, double rho, const ad::Jet2<double>& a);

constexpr std::string_view kSecondVirial = "B2";

}  // namespace

Properties ComputePropertiesExceptB2(const Equation& eq, double T, double rho) {
    Properties r = PropertiesWithoutB2(eq, T, rho, eq.alphaRJet(T, rho));
    r.B2 = NAN;
    return r;
}

Properties ComputeProperties(const Equation& eq, double T, double rho) {
    Properties r = ComputePropertiesExceptB2(eq, T, rho);
    r.B2 = RequireFiniteResult(SecondVirial(eq, T), eq, kSecondVirial, T, rho);
    return r;
}

PropertiesWithRounding ComputePropertiesWithRounding(const Equation& eq, double T, double rho) {
    const ad::Jet2<ad::Rounded> a = eq.alphaRJetRounded(T, rho);
    ad::Jet2<double> values;
    values.v = a.v.v, values.dx = a.dx.v, values.dy = a.dy.v;
    values.dxx = a.dxx.v, values.dxy = a.dxy.v, values.dyy = a.dyy.v;
    // p* and mu_r by the operations of PropertiesWithoutB2; rho* is the variable.
    const ad::Rounded r = ad::Rounded::Variable(rho);
    const ad::Rounded Z = 1 + r * a.dy;
    const ad::Rounded p = r * T * Z;
    const ad::Rounded mu_r = T * (a.v + Z - 1);
    PropertiesWithRounding out{PropertiesWithoutB2(eq, T, rho, values), p.e, mu_r.e};
    out.values.B2 = RequireFiniteResult(SecondVirial(eq, T), eq, kSecondVirial, T, rho);
    return out;
}

Properties PropertyEvaluator::operator()(double T, double rho) {
    Properties r = ComputePropertiesExceptB2(*eq_, T, rho);
    if (!hasB2_ || T != lastT_) {
        lastB2_ = SecondVirial(*eq_, T);
        lastT_ = T;
        hasB2_ = true;
    }
    r.B2 = RequireFiniteResult(lastB2_, *eq_, kSecondVirial, T, rho);
    return r;
}

double Pressure(const Equation& eq, double T, double rho) {
    const ad::Taylor<double, 1> a = eq.alphaRRho1(T, rho);
    RequireFiniteResult(a.c[0], eq, kAlphaR, T, rho);
    return RequireFiniteResult(rho * T * (1 + rho * a.c[1]), eq, kPressure, T, rho);
}

namespace {

Properties PropertiesWithoutB2(const Equation& eq, double T, double rho, const ad::Jet2<double>& a) {
    // Derivatives of alpha_r: x = T*, y = rho*.
    const double aT = a.dx, aR = a.dy, aTT = a.dxx, aTR = a.dxy, aRR = a.dyy;

    Properties r{};
    r.a_r = RequireFiniteResult(a.v, eq, kAlphaR, T, rho);
    r.Z = 1 + rho * aR;
    r.p = RequireFiniteResult(rho * T * r.Z, eq, kPressure, T, rho);
    r.u_r = -T * T * aT;
    r.s_r = r.u_r / T - r.a_r;
    r.mu_r = T * (r.a_r + r.Z - 1);
    r.h = r.u_r + 1.5 * T + T * r.Z;
    r.cv = 1.5 - 2 * T * aT - T * T * aTT;

    // (dp/drho)_T and (dp/dT)_rho / rho, both finite at rho* = 0.
    const double dpdrho = T * (1 + 2 * rho * aR + rho * rho * aRR);
    const double dpdTPerRho = r.Z + rho * T * aTR;
    r.cp = r.cv + T * dpdTPerRho * dpdTPerRho / dpdrho;
    const double w2 = dpdrho + T * dpdTPerRho * dpdTPerRho / r.cv;
    r.w = w2 >= 0 ? std::sqrt(w2) : NAN;
    r.kappa_T = 1 / (rho * dpdrho);
    r.alpha_p = dpdTPerRho / dpdrho;
    r.mu_JT = (T * r.alpha_p - 1) / (rho * r.cp);

    // A property without a finite real value has none (NaN) where its formula
    // has a pole or takes the root of a negative number: 1/rho* at rho* = 0,
    // 1/(dp/drho) on the spinodal, 1/c_v or 1/c_p at 0, w^2 < 0. Anywhere else
    // the arithmetic has overflowed (or gone on from an overflow to a NaN),
    // and the property is reported rather than left empty.
    const bool noDensity = rho == 0, onSpinodal = dpdrho == 0;
    const auto hasNoValue = [&](const PropertyKey& k) {
        if (k.member == &Properties::kappa_T) return noDensity || onSpinodal;
        if (k.member == &Properties::cp || k.member == &Properties::alpha_p) return onSpinodal;
        if (k.member == &Properties::w) return w2 < 0 || r.cv == 0;
        if (k.member == &Properties::mu_JT) return noDensity || onSpinodal || r.cp == 0;
        return false;
    };
    for (const PropertyKey& k : kPropertyKeys) {
        double& v = r.*k.member;
        if (std::isfinite(v)) continue;
        if (!hasNoValue(k)) RequireFiniteResult(v, eq, k.key, T, rho);
        v = NAN;
    }
    return r;
}

}  // namespace

IsothermPoint AlongIsotherm(const Equation& eq, double T, double rho) {
    const RhoSeries a = eq.alphaRRho(T, rho);
    const double a0 = RequireFiniteResult(a.c[0], eq, kAlphaR, T, rho);
    const double a1 = a.c[1], a2 = 2 * a.c[2], a3 = 6 * a.c[3];
    IsothermPoint r;
    const double Z = 1 + rho * a1;
    r.p = RequireFiniteResult(rho * T * Z, eq, kPressure, T, rho);
    r.dpdrho = T * (1 + 2 * rho * a1 + rho * rho * a2);
    r.d2pdrho2 = T * (2 * a1 + 4 * rho * a2 + rho * rho * a3);
    r.mu_r = T * (a0 + Z - 1);
    return r;
}

}  // namespace fdravel::eos
