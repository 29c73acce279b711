// Ree's equation of state: a polynomial in the scaled density
// x = rho / T^(1/4), with terms in 1, T^(-1/2) and T^(-1).
//
// Every named quantity (x, each running sum after each term, Zp, Z, zm1 and
// the result) is rounded to a double when formed; everything between is
// extended precision. Powers of x are formed anew for every term.

#include "eos.h"
#include "extended_math.h"
#include "fp_faults.h"

namespace {

using fp::Store;

// Index i holds the coefficient of x^i; index 0 is unused.
constexpr double B[5] = {0, 3.629, 7.2641, 10.4924, 11.459};
constexpr double B10 = 2.17619;
constexpr double C[6] = {0, 5.3692, 6.5797, 6.1745, -4.2685, 1.6841};
constexpr double D[6] = {0, -3.4921, 18.698, -35.5049, 31.8151, -11.1953};

struct ScaledDensity {
    double x;
    long double invSqrtT;  // T^(-1/2): the root of the double 1/T
};

ScaledDensity Scale(double T, double rho) {
    const long double quarter = xm::Pow(T, 0.25);
    const double x = Store(rho / quarter);
    const double invT = Store(1.0L / T);
    return {x, xm::Sqrt(invT)};
}

// T^(-1), formed anew wherever it is used and not rounded.
long double Inv(double T) { return 1.0L / T; }

struct Sums {
    double c = 0;
    double d = 0;
};

// ZC and ZD: x^i * (i * C_i), x^i * D_i.
Sums ZSums(double x) {
    Sums s;
    for (int i = 1; i <= 5; ++i) {
        s.c = Store(xm::Pow(x, i) * (static_cast<long double>(i) * C[i]) + s.c);
        s.d = Store(xm::Pow(x, i) * D[i] + s.d);
    }
    return s;
}

// AC and AD: x^i * C_i, x^i * ((1/i) * D_i).
Sums ASums(double x) {
    Sums s;
    for (int i = 1; i <= 5; ++i) {
        s.c = Store(xm::Pow(x, i) * C[i] + s.c);
        s.d = Store(xm::Pow(x, i) * ((1.0L / i) * D[i]) + s.d);
    }
    return s;
}

// ZB over i = 1..4.
double ZB(double x) {
    double zb = 0;
    for (int i = 1; i <= 4; ++i) zb = Store(xm::Pow(x, i) * B[i] + zb);
    return zb;
}

}  // namespace

double PRee(double T, double rho) {
    fp::FaultScope scope;
    const auto [x, invSqrtT] = Scale(T, rho);
    const double zb = ZB(x);
    const double zp = Store((1.0L + zb) + B10 * xm::Pow(x, 10));
    const Sums z = ZSums(x);
    const double Z = Store((zp - invSqrtT * z.c) + Inv(T) * z.d);
    return Store((static_cast<long double>(Z) * rho) * T);
}

double ARee(double T, double rho) {
    fp::FaultScope scope;
    const auto [x, invSqrtT] = Scale(T, rho);
    double ab = 0;
    for (int i = 1; i <= 4; ++i) ab = Store(xm::Pow(x, i) * ((1.0L / i) * B[i]) + ab);
    ab = Store(xm::Pow(x, 10) * (static_cast<long double>(0.1) * B10) + ab);
    const Sums a = ASums(x);
    return Store((ab - invSqrtT * a.c) + Inv(T) * a.d);
}

double URee(double T, double rho) {
    fp::FaultScope scope;
    const auto [x, invSqrtT] = Scale(T, rho);
    double zb = ZB(x);
    zb = Store(B10 * xm::Pow(x, 10) + zb);
    const Sums z = ZSums(x);
    const double zm1 = Store((zb - invSqrtT * z.c) + Inv(T) * z.d);
    const Sums a = ASums(x);
    return Store((0.25L * zm1 - (0.5L * invSqrtT) * a.c) + Inv(T) * a.d);
}
