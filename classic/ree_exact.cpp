// Ree's equation of state: a polynomial in the scaled density
// x = rho / T^(1/4), with terms in 1, T^(-1/2) and T^(-1).
//
// Every named quantity (x, each running sum after each term, Zp, Z, zm1 and
// the result) is rounded to a double when formed; everything between is
// extended precision. Whole powers of x multiply out by square-and-multiply
// and stay extended.

#include "classic/exact_equations.h"
#include "classic/extended_math.h"
#include "classic/fp_faults.h"
#include "fdravel/eos/models/ree.h"
#include "classic/ree_terms.h"

namespace {

using fp::Store;
using xm::PowInt;

// Index i holds the coefficient of x^i; index 0 is unused.
// The published coefficients (models/ree.h).
constexpr const auto& B = fdravel::models::Ree::kB;
constexpr double B10 = fdravel::models::Ree::kB10;
constexpr const auto& C = fdravel::models::Ree::kC;
constexpr const auto& D = fdravel::models::Ree::kD;

// T^(-1) is 1/T in extended precision, not rounded; every term that uses it
// gets the same value.
long double Inv(double T) { return 1.0L / T; }

// The terms of T from its quarter power on: 1/T rounded, its root, and 1/T
// unrounded.
ree::TemperatureTerms TermsFrom(double T, long double quarter) {
    return {T, quarter, xm::Sqrt(Store(1.0L / T)), Inv(T)};
}

struct Scaled {
    ree::TemperatureTerms t;
    double x;
};

Scaled Scale(double T, double rho) {
    const long double quarter = xm::Pow(T, 0.25);
    // x comes before 1/T: at T* = 0 the first fault is the one of x
    // (a division by zero, or 0/0 when rho* is 0 too).
    const double x = Store(rho / quarter);
    return {TermsFrom(T, quarter), x};
}

// The coefficient products each term forms first, in extended precision:
// i * C_i, (1/i) * B_i, (1/i) * D_i and 0.1 * B10 (0.1 the double nearest 1/10).
struct Products {
    long double iC[6], invB[5], invD[6], tenthB10;
    Products() : iC{}, invB{}, invD{} {
        for (unsigned i = 1; i <= 5; ++i) iC[i] = static_cast<long double>(i) * C[i];
        for (unsigned i = 1; i <= 4; ++i) invB[i] = (1.0L / i) * B[i];
        for (unsigned i = 1; i <= 5; ++i) invD[i] = (1.0L / i) * D[i];
        tenthB10 = static_cast<long double>(0.1) * B10;
    }
};
const Products kProducts;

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

// The sums below run over N independent lanes side by side, so that the
// pressure scan can overlap evaluations; each lane's operations are those of
// a single evaluation, in the same order.

// ZB over i = 1..4: x^i * B_i.
template <int N, bool Check = true>
void ZB(const Powers* x, double* zb) {
    for (int j = 0; j < N; ++j) zb[j] = 0;
    for (unsigned i = 1; i <= 4; ++i) {
#pragma GCC unroll 8
        for (int j = 0; j < N; ++j) zb[j] = Store<Check>(x[j](i) * B[i] + zb[j]);
    }
}

// ZC and ZD: x^i * (i * C_i), x^i * D_i.
template <int N, bool Check = true>
void ZSums(const Powers* x, Sums* s) {
    for (int j = 0; j < N; ++j) s[j] = Sums{};
    for (unsigned i = 1; i <= 5; ++i) {
#pragma GCC unroll 8
        for (int j = 0; j < N; ++j) {
            s[j].c = Store<Check>(x[j](i) * kProducts.iC[i] + s[j].c);
            s[j].d = Store<Check>(x[j](i) * D[i] + s[j].d);
        }
    }
}

// AC and AD: x^i * C_i, x^i * ((1/i) * D_i).
Sums ASums(const Powers& x) {
    Sums s;
    for (unsigned i = 1; i <= 5; ++i) {
        s.c = Store(x(i) * C[i] + s.c);
        s.d = Store(x(i) * kProducts.invD[i] + s.d);
    }
    return s;
}

// The last steps of each function, from the parts they share.
template <int N, bool Check = true>
void PressureFrom(const ree::TemperatureTerms* t, const Powers* x, double rho, const double* zb, const Sums* z,
                  double* p) {
    double zp[N], Z[N];
#pragma GCC unroll 8
    for (int j = 0; j < N; ++j) zp[j] = Store<Check>((1.0L + zb[j]) + B10 * x[j](10));
#pragma GCC unroll 8
    for (int j = 0; j < N; ++j) Z[j] = Store<Check>((zp[j] - t[j].invSqrtT * z[j].c) + t[j].invT * z[j].d);
#pragma GCC unroll 8
    for (int j = 0; j < N; ++j) p[j] = Store<Check>((static_cast<long double>(Z[j]) * rho) * t[j].T);
}

double HelmholtzFrom(const ree::TemperatureTerms& t, const Powers& x, const Sums& a) {
    double ab = 0;
    for (unsigned i = 1; i <= 4; ++i) ab = Store(x(i) * kProducts.invB[i] + ab);
    ab = Store(x(10) * kProducts.tenthB10 + ab);
    return Store((ab - t.invSqrtT * a.c) + t.invT * a.d);
}

double EnergyFrom(const ree::TemperatureTerms& t, const Powers& x, double zb, const Sums& z, const Sums& a) {
    zb = Store(B10 * x(10) + zb);
    const double zm1 = Store((zb - t.invSqrtT * z.c) + t.invT * z.d);
    return Store((0.25L * zm1 - (0.5L * t.invSqrtT) * a.c) + t.invT * a.d);
}

}  // namespace

namespace ree {

TemperatureTerms ForTemperature(double T) {
    return TermsFrom(T, xm::Pow(T, 0.25));
}

double ScaledDensity(const TemperatureTerms& t, double rho) {
    return static_cast<double>(rho / t.quarterPower);
}

template <int N, bool CheckFaults>
void Pressures(const TemperatureTerms* t, const double* x, double rho, double* p) {
    Powers xp[N];
    double zb[N];
    Sums z[N];
    for (int j = 0; j < N; ++j) xp[j] = Powers(x[j]);
    ZB<N, CheckFaults>(xp, zb);
    ZSums<N, CheckFaults>(xp, z);
    PressureFrom<N, CheckFaults>(t, xp, rho, zb, z, p);
}

template void Pressures<1, true>(const TemperatureTerms*, const double*, double, double*);
template void Pressures<8, false>(const TemperatureTerms*, const double*, double, double*);

}  // namespace ree

double PRee(double T, double rho) {
    fp::FaultScope scope;
    const Scaled s = Scale(T, rho);
    double p;
    ree::Pressures<1, true>(&s.t, &s.x, rho, &p);
    return p;
}

double ARee(double T, double rho) {
    fp::FaultScope scope;
    const Scaled s = Scale(T, rho);
    const Powers x(s.x);
    return HelmholtzFrom(s.t, x, ASums(x));
}

double URee(double T, double rho) {
    fp::FaultScope scope;
    const Scaled s = Scale(T, rho);
    const Powers x(s.x);
    double zb;
    Sums z;
    ZB<1>(&x, &zb);
    ZSums<1>(&x, &z);
    return EnergyFrom(s.t, x, zb, z, ASums(x));
}

EquationValues EvaluateRee(double T, double rho) {
    fp::FaultScope scope;
    const Scaled s = Scale(T, rho);
    const Powers x(s.x);
    double zb, p;
    Sums z;
    ZB<1>(&x, &zb);
    ZSums<1>(&x, &z);
    PressureFrom<1>(&s.t, &x, rho, &zb, &z, &p);
    const Sums a = ASums(x);
    return {p, HelmholtzFrom(s.t, x, a), EnergyFrom(s.t, x, zb, z, a)};
}
