#include "classic/nicolas_terms.h"

#include "classic/extended_math.h"
#include "classic/fp_faults.h"
#include "fdravel/eos/models/nicolas.h"

namespace nicolas {

using fp::Store;
using LD = long double;

// The coefficients of the published table (models/nicolas.h), widened exactly.
const long double X[33] = {
#define FDRAVEL_X(i) static_cast<long double>(fdravel::models::Nicolas::kX[i])
    FDRAVEL_X(0),  FDRAVEL_X(1),  FDRAVEL_X(2),  FDRAVEL_X(3),  FDRAVEL_X(4),  FDRAVEL_X(5),  FDRAVEL_X(6),
    FDRAVEL_X(7),  FDRAVEL_X(8),  FDRAVEL_X(9),  FDRAVEL_X(10), FDRAVEL_X(11), FDRAVEL_X(12), FDRAVEL_X(13),
    FDRAVEL_X(14), FDRAVEL_X(15), FDRAVEL_X(16), FDRAVEL_X(17), FDRAVEL_X(18), FDRAVEL_X(19), FDRAVEL_X(20),
    FDRAVEL_X(21), FDRAVEL_X(22), FDRAVEL_X(23), FDRAVEL_X(24), FDRAVEL_X(25), FDRAVEL_X(26), FDRAVEL_X(27),
    FDRAVEL_X(28), FDRAVEL_X(29), FDRAVEL_X(30), FDRAVEL_X(31), FDRAVEL_X(32),
#undef FDRAVEL_X
};

TemperatureFunctions ByDivision(double T) {
    const LD t = T;
    const LD sqrtT = xm::Sqrt(T);
    TemperatureFunctions f{};
    f.a[1] = Store(X[1] * t + X[2] * sqrtT + X[3] + X[4] / t + X[5] / t / t);
    f.a[2] = Store(X[6] * t + X[7] + X[8] / t + X[9] / t / t);
    f.a[3] = Store(X[10] * t + X[11] + X[12] / t);
    f.a[4] = Store(X[13]);
    f.a[5] = Store(X[14] / t + X[15] / t / t);
    f.a[6] = Store(X[16] / t);
    f.a[7] = Store(X[17] / t + X[18] / t / t);
    f.a[8] = Store(X[19] / t / t);
    f.b[1] = Store(X[20] / t / t + X[21] / t / t / t);
    f.b[2] = Store(X[22] / t / t + X[23] / t / t / t / t);
    f.b[3] = Store(X[24] / t / t + X[25] / t / t / t);
    f.b[4] = Store(X[26] / t / t + X[27] / t / t / t / t);
    f.b[5] = Store(X[28] / t / t + X[29] / t / t / t);
    f.b[6] = Store(X[30] / t / t + X[31] / t / t / t + X[32] / t / t / t / t);
    return f;
}

DensityTerms ForDensity(double rho) {
    DensityTerms d{};
    for (int n = 2; n <= 13; ++n) d.r[n] = xm::Pow(rho, n);
    d.F = xm::Exp(static_cast<double>(-static_cast<LD>(kGamma) * rho * rho));
    return d;
}

template <int N, bool Check>
void Pressures(const TemperatureFunctions* tf, const double* T, const DensityTerms& dt, double rho, double* p) {
#pragma GCC unroll 8
    for (int j = 0; j < N; ++j) p[j] = Store<Check>(tf[j].a[1] * dt.r[2] + rho * static_cast<LD>(T[j]));
    for (int i = 2; i <= 8; ++i) {
#pragma GCC unroll 8
        for (int j = 0; j < N; ++j) p[j] = Store<Check>(p[j] + tf[j].a[i] * dt.r[i + 1]);
    }
    for (int k = 1; k <= 6; ++k) {
#pragma GCC unroll 8
        for (int j = 0; j < N; ++j) p[j] = Store<Check>(p[j] + dt.F * (tf[j].b[k] * dt.r[2 * k + 1]));
    }
}

template void Pressures<1, true>(const TemperatureFunctions*, const double*, const DensityTerms&, double, double*);
template void Pressures<8, false>(const TemperatureFunctions*, const double*, const DensityTerms&, double, double*);

Derivatives TemperatureDerivatives(double T) {
    const LD t = T;
    // sqrt(T) = pow(T, 0.5) and T^n = pow(T, n): the same arguments give the
    // same values wherever a term uses them, so each is formed once.
    const LD sqrtT = xm::Pow(T, 0.5);
    LD tp[6] = {};
    for (int n = 2; n <= 5; ++n) tp[n] = xm::Pow(T, n);
    Derivatives r{};
    // c_i = (a_i'/T - a_i/T^2) * T, with a_i recomputed from the coefficients.
    r.c[1] = Store(((X[1] + 0.5L * X[2] / sqrtT - X[4] / tp[2] - 2 * X[5] / tp[3]) / t -
                    (X[1] * t + X[2] * sqrtT + X[3] + X[4] / t + X[5] / tp[2]) / tp[2]) *
                   t);
    r.c[2] = Store(((X[6] - X[8] / tp[2] - 2 * X[9] / tp[3]) / t - (X[6] * t + X[7] + X[8] / t + X[9] / tp[2]) / tp[2]) * t);
    r.c[3] = Store(((X[10] - X[12] / tp[2]) / t - (X[10] * t + X[11] + X[12] / t) / tp[2]) * t);
    r.c[4] = Store(-X[13] / t);
    r.c[5] = Store(((-X[14] / tp[2] - 2 * X[15] / tp[3]) / t - (X[14] / t + X[15] / tp[2]) / tp[2]) * t);
    r.c[6] = Store(-2 * X[16] / tp[2]);
    r.c[7] = Store(((-X[17] / tp[2] - 2 * X[18] / tp[3]) / t - (X[17] / t + X[18] / tp[2]) / tp[2]) * t);
    r.c[8] = Store(-3 * X[19] / tp[3]);
    // d_k = (b_k'/T - b_k/T^2) * T.
    r.d[1] = Store(((-2 * X[20] / tp[3] - 3 * X[21] / tp[4]) / t - (X[20] / tp[2] + X[21] / tp[3]) / tp[2]) * t);
    r.d[2] = Store(((-2 * X[22] / tp[3] - 4 * X[23] / tp[5]) / t - (X[22] / tp[2] + X[23] / tp[4]) / tp[2]) * t);
    r.d[3] = Store(((-2 * X[24] / tp[3] - 3 * X[25] / tp[4]) / t - (X[24] / tp[2] + X[25] / tp[3]) / tp[2]) * t);
    r.d[4] = Store(((-2 * X[26] / tp[3] - 4 * X[27] / tp[5]) / t - (X[26] / tp[2] + X[27] / tp[4]) / tp[2]) * t);
    r.d[5] = Store(((-2 * X[28] / tp[3] - 3 * X[29] / tp[4]) / t - (X[28] / tp[2] + X[29] / tp[3]) / tp[2]) * t);
    r.d[6] = Store(((-2 * X[30] / tp[3] - 3 * X[31] / tp[4] - 4 * X[32] / tp[5]) / t -
                    (X[30] / tp[2] + X[31] / tp[3] + X[32] / tp[4]) / tp[2]) *
                   t);
    return r;
}

}  // namespace nicolas
