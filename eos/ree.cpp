// Ree's equation of state: a polynomial in the scaled density
// x = rho / T^(1/4), with terms in 1, T^(-1/2) and T^(-1).
//
// Every named quantity (x, each running sum after each term, Zp, Z, zm1 and
// the result) is rounded to a double when formed; everything between is
// extended precision. Whole powers of x multiply out by square-and-multiply
// and stay extended.

#include "eos.h"
#include "extended_math.h"
#include "fp_faults.h"
#include "ree_terms.h"

namespace {

using fp::Store;
using xm::PowInt;

// Index i holds the coefficient of x^i; index 0 is unused.
constexpr double B[5] = {0, 3.629, 7.2641, 10.4924, 11.459};
constexpr double B10 = 2.17619;
constexpr double C[6] = {0, 5.3692, 6.5797, 6.1745, -4.2685, 1.6841};
constexpr double D[6] = {0, -3.4921, 18.698, -35.5049, 31.8151, -11.1953};

// T^(-1), formed anew wherever it is used and not rounded.
long double Inv(double T) { return 1.0L / T; }

struct Scaled {
    ree::TemperatureTerms t;
    double x;
};

Scaled Scale(double T, double rho) {
    const long double quarter = xm::Pow(T, 0.25);
    // x comes before 1/T: at T* = 0 the first fault is the one of x
    // (a division by zero, or 0/0 when rho* is 0 too).
    const double x = Store(rho / quarter);
    return {{T, quarter, xm::Sqrt(Store(1.0L / T))}, x};
}

// x^1..x^5 and x^10, each by square-and-multiply of its own. Every term uses
// the power of its exponent; forming each once is the same as forming it anew.
struct Powers {
    long double of[11];
    Powers() = default;
    explicit Powers(double x) {
        of[1] = PowInt(x, 1);
        of[2] = PowInt(x, 2);
        of[3] = PowInt(x, 3);
        of[4] = PowInt(x, 4);
        of[5] = PowInt(x, 5);
        of[10] = PowInt(x, 10);
    }
    long double operator()(unsigned i) const { return of[i]; }
};

struct Sums {
    double c = 0;
    double d = 0;
};

// ZC and ZD: x^i * (i * C_i), x^i * D_i.
inline Sums ZSums(const Powers& x, bool check = true) {
    Sums s;
    for (unsigned i = 1; i <= 5; ++i) {
        s.c = Store(x(i) * (static_cast<long double>(i) * C[i]) + s.c, check);
        s.d = Store(x(i) * D[i] + s.d, check);
    }
    return s;
}

// AC and AD: x^i * C_i, x^i * ((1/i) * D_i).
Sums ASums(const Powers& x) {
    Sums s;
    for (unsigned i = 1; i <= 5; ++i) {
        s.c = Store(x(i) * C[i] + s.c);
        s.d = Store(x(i) * ((1.0L / i) * D[i]) + s.d);
    }
    return s;
}

// ZB over i = 1..4.
inline double ZB(const Powers& x, bool check = true) {
    double zb = 0;
    for (unsigned i = 1; i <= 4; ++i) zb = Store(x(i) * B[i] + zb, check);
    return zb;
}

}  // namespace

namespace ree {

TemperatureTerms ForTemperature(double T) {
    const long double quarter = xm::Pow(T, 0.25);
    return {T, quarter, xm::Sqrt(Store(1.0L / T))};
}

double ScaledDensity(const TemperatureTerms& t, double rho, bool check) {
    return Store(rho / t.quarterPower, check);
}

template <int N>
void Pressures(const TemperatureTerms* t, const double* x, double rho, double* p, bool check) {
    Powers xp[N];
    double zb[N], zp[N], Z[N];
    Sums z[N];
    for (int j = 0; j < N; ++j) xp[j] = Powers(x[j]);
    for (int j = 0; j < N; ++j) zb[j] = ZB(xp[j], check);
    for (int j = 0; j < N; ++j) zp[j] = Store((1.0L + zb[j]) + B10 * xp[j](10), check);
    for (int j = 0; j < N; ++j) z[j] = ZSums(xp[j], check);
    for (int j = 0; j < N; ++j) Z[j] = Store((zp[j] - t[j].invSqrtT * z[j].c) + Inv(t[j].T) * z[j].d, check);
    for (int j = 0; j < N; ++j) p[j] = Store((static_cast<long double>(Z[j]) * rho) * t[j].T, check);
}

template void Pressures<1>(const TemperatureTerms*, const double*, double, double*, bool);
template void Pressures<4>(const TemperatureTerms*, const double*, double, double*, bool);

}  // namespace ree

double PRee(double T, double rho) {
    fp::FaultScope scope;
    const Scaled s = Scale(T, rho);
    double p;
    ree::Pressures<1>(&s.t, &s.x, rho, &p);
    return p;
}

double ARee(double T, double rho) {
    fp::FaultScope scope;
    const auto [t, scaledDensity] = Scale(T, rho);
    const Powers x(scaledDensity);
    double ab = 0;
    for (unsigned i = 1; i <= 4; ++i) ab = Store(x(i) * ((1.0L / i) * B[i]) + ab);
    // 0.1 is the double nearest 1/10.
    ab = Store(x(10) * (static_cast<long double>(0.1) * B10) + ab);
    const Sums a = ASums(x);
    return Store((ab - t.invSqrtT * a.c) + Inv(T) * a.d);
}

double URee(double T, double rho) {
    fp::FaultScope scope;
    const auto [t, scaledDensity] = Scale(T, rho);
    const Powers x(scaledDensity);
    double zb = ZB(x);
    zb = Store(B10 * x(10) + zb);
    const Sums z = ZSums(x);
    const double zm1 = Store((zb - t.invSqrtT * z.c) + Inv(T) * z.d);
    const Sums a = ASums(x);
    return Store((0.25L * zm1 - (0.5L * t.invSqrtT) * a.c) + Inv(T) * a.d);
}
