// The modified Benedict-Webb-Rubin equation of Nicolas et al.: 32 coefficients
// and the non-linear parameter gamma = 3.
//
// The terms cancel strongly (at T* = 1.2 a2 is about -3124 and b3 about 11552
// while p* is about 0.64), so the order of every operation and the precision
// of every intermediate show in the last digits. The rules: arithmetic inside
// one formula is extended precision (long double); each named quantity (the
// temperature functions a_i and b_k, the density integrals G_k, the
// coefficients c_i and d_k, each running sum after each term) is rounded to a
// double when formed; library results stay extended.

#include "classic/exact_equations.h"
#include "classic/extended_math.h"
#include "classic/fp_faults.h"
#include "classic/nicolas_terms.h"

namespace {

using fp::Store;
using LD = long double;
using nicolas::X;

using nicolas::kGamma;
constexpr double kE = 2.718281828459045;

// The constants 1/i of the a-terms, each the double nearest.
constexpr double kInvI[9] = {0, 1, 0.5, 1.0 / 3, 0.25, 0.2, 1.0 / 6, 1.0 / 7, 0.125};

// The density integrals G_k = integral of exp(-gamma r^2) r^(2k-1), 0..rho,
// in closed form: G_k = C_k + (-C_k - t_k1 - t_k2 - ...) / e^(gamma rho^2).
// Powers of gamma and rho come from pow.
struct Integrals {
    double g[7];  // g[1..6]
};

Integrals DensityIntegrals(double rho) {
    // Powers of gamma and of rho, each formed once for all the G_k.
    LD gp[7] = {};
    for (int n = 2; n <= 6; ++n) gp[n] = xm::Pow(kGamma, n);
    const LD gammaMinus3 = xm::Pow(kGamma, -3);
    LD rp[11] = {};
    for (int n = 2; n <= 10; n += 2) rp[n] = xm::Pow(rho, n);
    const auto g = [&](int n) { return n == -3 ? gammaMinus3 : gp[n]; };
    const auto r = [&](int n) { return rp[n]; };
    // e^(gamma rho^2) = pow(e, rho^2 gamma). Every G_k divides by it.
    const LD E = xm::Pow(kE, static_cast<double>(r(2) * kGamma));
    const LD twoGamma = 2 * static_cast<LD>(kGamma);

    Integrals in{};
    in.g[1] = Store(1 / twoGamma - 1 / (twoGamma * E));
    {
        const LD c = 1 / (2 * g(2));
        in.g[2] = Store(c + (-c - r(2) / twoGamma) / E);
    }
    {
        const LD c = g(-3);
        in.g[3] = Store(c + (-c - r(2) / g(2) - r(4) / twoGamma) / E);
    }
    {
        const LD c = 3 / g(4);
        in.g[4] = Store(c + (-c - 3 * r(2) / g(3) - 3 * r(4) / (2 * g(2)) - r(6) / twoGamma) / E);
    }
    {
        const LD c = 12 / g(5);
        in.g[5] = Store(c + (-c - 12 * r(2) / g(4) - 6 * r(4) / g(3) - 2 * r(6) / g(2) - r(8) / twoGamma) /
                                E);
    }
    {
        const LD c = 60 / g(6);
        in.g[6] = Store(c + (-c - 60 * r(2) / g(5) - 30 * r(4) / g(4) - 10 * r(6) / g(3) -
                             5 * r(8) / (2 * g(2)) - r(10) / twoGamma) /
                                E);
    }
    return in;
}

}  // namespace

double PNic(double T, double rho) {
    fp::FaultScope scope;
    const nicolas::TemperatureFunctions tf = nicolas::ByDivision(T);
    double p;
    nicolas::Pressures<1, true>(&tf, &T, nicolas::ForDensity(rho), rho, &p);
    return p;
}

namespace {

double HelmholtzFrom(const nicolas::TemperatureFunctions& tf, const Integrals& G, double T, double rho) {
    const LD t = T;
    double a = 0;
    for (int i = 1; i <= 8; ++i) a = Store(a + ((tf.a[i] * xm::Pow(rho, i)) / t) * kInvI[i]);
    for (int k = 1; k <= 6; ++k) a = Store(a + (tf.b[k] / t) * G.g[k]);
    return a;
}

double EnergyFrom(const nicolas::Derivatives& cd, const Integrals& G, double rho) {
    double u = 0;
    for (int i = 1; i <= 8; ++i) u = Store(u + (xm::Pow(rho, i) * kInvI[i]) * cd.c[i]);
    for (int k = 1; k <= 6; ++k) u = Store(u + static_cast<LD>(cd.d[k]) * G.g[k]);
    return Store(-static_cast<LD>(u));
}

}  // namespace

double ANic(double T, double rho) {
    fp::FaultScope scope;
    const Integrals G = DensityIntegrals(rho);
    return HelmholtzFrom(nicolas::ByDivision(T), G, T, rho);
}

double UNic(double T, double rho) {
    fp::FaultScope scope;
    const Integrals G = DensityIntegrals(rho);
    return EnergyFrom(nicolas::TemperatureDerivatives(T), G, rho);
}

EquationValues EvaluateNic(double T, double rho) {
    fp::FaultScope scope;
    const nicolas::TemperatureFunctions tf = nicolas::ByDivision(T);
    double p;
    nicolas::Pressures<1, true>(&tf, &T, nicolas::ForDensity(rho), rho, &p);
    const Integrals G = DensityIntegrals(rho);
    return {p, HelmholtzFrom(tf, G, T, rho), EnergyFrom(nicolas::TemperatureDerivatives(T), G, rho)};
}
