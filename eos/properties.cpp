#include "properties.h"

#include <cmath>

#include "errors.h"

namespace eos {

double RequireFiniteResult(double x) {
    if (std::isnan(x)) throw EInvalidOp();
    if (std::isinf(x)) throw EOverflow();
    return x;
}

double SecondVirial(const Equation& eq, double T) { return eq.alphaRRho1(T, 0.0).c[1]; }

namespace {

// B2 depends on T* alone, and batches and plots mostly run along isotherms:
// each thread keeps the last value it formed.
double SecondVirialOfLastTemperature(const Equation& eq, double T) {
    thread_local const Equation* lastEquation = nullptr;
    thread_local double lastT = 0, lastB2 = 0;
    if (&eq != lastEquation || T != lastT) {
        lastB2 = SecondVirial(eq, T);
        lastEquation = &eq;
        lastT = T;
    }
    return lastB2;
}

}  // namespace

double Pressure(const Equation& eq, double T, double rho) {
    const ad::Taylor<double, 1> a = eq.alphaRRho1(T, rho);
    RequireFiniteResult(a.c[0]);
    return RequireFiniteResult(rho * T * (1 + rho * a.c[1]));
}

namespace {

Properties PropertySet(const Equation& eq, double T, double rho, bool withB2) {
    const ad::Jet2<double> a = eq.alphaRJet(T, rho);
    // Derivatives of alpha_r: x = T*, y = rho*.
    const double aT = a.dx, aR = a.dy, aTT = a.dxx, aTR = a.dxy, aRR = a.dyy;

    Properties r{};
    r.a_r = RequireFiniteResult(a.v);
    r.Z = 1 + rho * aR;
    r.p = RequireFiniteResult(rho * T * r.Z);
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
    r.B2 = withB2 ? SecondVirialOfLastTemperature(eq, T) : NAN;

    // Whatever is not a finite real number has no value here.
    for (const PropertyKey& k : kPropertyKeys) {
        double& v = r.*k.member;
        if (!std::isfinite(v)) v = NAN;
    }
    return r;
}

}  // namespace

Properties ComputeProperties(const Equation& eq, double T, double rho) { return PropertySet(eq, T, rho, true); }

Properties ComputePropertiesExceptB2(const Equation& eq, double T, double rho) {
    return PropertySet(eq, T, rho, false);
}

IsothermPoint AlongIsotherm(const Equation& eq, double T, double rho) {
    const RhoSeries a = eq.alphaRRho(T, rho);
    const double a0 = RequireFiniteResult(a.c[0]);
    const double a1 = a.c[1], a2 = 2 * a.c[2], a3 = 6 * a.c[3];
    IsothermPoint r;
    const double Z = 1 + rho * a1;
    r.p = RequireFiniteResult(rho * T * Z);
    r.dpdrho = T * (1 + 2 * rho * a1 + rho * rho * a2);
    r.d2pdrho2 = T * (2 * a1 + 4 * rho * a2 + rho * rho * a3);
    r.mu_r = T * (a0 + Z - 1);
    return r;
}

}  // namespace eos
