// The modified Benedict-Webb-Rubin form of the Lennard-Jones fluid, shared by
// the equations of Nicolas et al. (1979) and of Johnson et al. (1993): 32
// coefficients x1..x32 and the non-linear parameter gamma.
//
//   A_res/(N eps) = sum_{i=1..8} a_i(T) rho^i / i + sum_{k=1..6} b_k(T) G_k(rho)
//
// with the temperature functions a_i (Johnson et al.'s Table 5) and b_k
// (their Table 6), and the density integrals
// G_k = int_0^rho exp(-gamma r^2) r^(2k-1) dr in the recursive closed form of
// their Table 7. The residual Helmholtz energy per kT is
// that divided by T*.
#pragma once

#include <array>
#include <cmath>

namespace fdravel::models {

// x[0] is unused, so that x[i] is the paper's x_i.
using MbwrCoefficients = std::array<double, 33>;

template <typename N>
N MbwrAlphaR(const MbwrCoefficients& x, double gamma, const N& T, const N& rho) {
    using std::exp;
    using std::sqrt;
    const N invT = 1.0 / T;
    const N invT2 = invT * invT, invT3 = invT2 * invT, invT4 = invT2 * invT2;
    // Table 5 of Johnson et al.
    const N a[9] = {
        N(0),
        x[1] * T + x[2] * sqrt(T) + x[3] + x[4] * invT + x[5] * invT2,
        x[6] * T + x[7] + x[8] * invT + x[9] * invT2,
        x[10] * T + x[11] + x[12] * invT,
        N(x[13]),
        x[14] * invT + x[15] * invT2,
        x[16] * invT,
        x[17] * invT + x[18] * invT2,
        x[19] * invT2,
    };
    // Table 6 of Johnson et al.
    const N b[7] = {
        N(0),
        x[20] * invT2 + x[21] * invT3,
        x[22] * invT2 + x[23] * invT4,
        x[24] * invT2 + x[25] * invT3,
        x[26] * invT2 + x[27] * invT4,
        x[28] * invT2 + x[29] * invT3,
        x[30] * invT2 + x[31] * invT3 + x[32] * invT4,
    };

    const N rho2 = rho * rho;
    const N F = exp(-gamma * rho2);
    const double twoGamma = 2 * gamma;

    N sum = 0.0;
    N rhoPower = rho;  // rho^i
    for (int i = 1; i <= 8; ++i) {
        sum += a[i] * rhoPower * (1.0 / i);
        rhoPower *= rho;
    }
    // G_1 = (1 - F) / (2 gamma); G_k = -(F rho^(2k-2) - 2(k-1) G_(k-1)) / (2 gamma).
    N G = (1.0 - F) / twoGamma;
    sum += b[1] * G;
    N rhoEven = rho2;  // rho^(2k-2)
    for (int k = 2; k <= 6; ++k) {
        G = (2.0 * (k - 1) * G - F * rhoEven) / twoGamma;
        sum += b[k] * G;
        rhoEven *= rho2;
    }
    return sum * invT;
}

}  // namespace fdravel::models
