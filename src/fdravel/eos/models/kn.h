// J. Kolafa and I. Nezbeda, "The Lennard-Jones fluid: an accurate analytic and
// theoretically-based equation of state",
// Fluid Phase Equilib. 100, 1-34 (1994). doi:10.1016/0378-3812(94)80001-4
//
// A hard-sphere term at the hybrid Barker-Henderson diameter d_hBH(T), the
// residual second virial coefficient damped by exp(-gamma rho^2), and a
// double sum fitted to simulation data (their Eq. 30, divided by T):
//
//   alpha_r = a_HS(zeta) + rho exp(-gamma rho^2) DeltaB2_hBH(T)
//             + sum_ij C_ij T^(i/2 - 1) rho^j,          zeta = pi/6 rho d_hBH^3
//
//   a_HS(zeta) = 5/3 ln(1 - zeta) + zeta (34 - 33 zeta + 4 zeta^2) / (6 (1 - zeta)^2)
//
//   d_hBH(T)       = sum_i C_i T^(i/2) + C_ln ln T,   i = -2, -1, 0, 1
//   DeltaB2_hBH(T) = sum_i C_i T^(i/2),               i = -7 .. -2, 0
#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "fdravel/eos/models/model_info.h"

namespace fdravel::models {

struct KolafaNezbeda {
    static constexpr ModelInfo kInfo{
        "kn",
        "Kolafa and Nezbeda (1994)",
        "J. Kolafa, I. Nezbeda, Fluid Phase Equilib. 100, 1 (1994)",
        "10.1016/0378-3812(94)80001-4",
        // No range of the equation is known to us (the paper was not at hand,
        // and none of sklogwiki, teqp, Clapeyron.jl, thermopack and FeOS
        // states one): no bound is set.
        {0.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), "no bound set",
         std::numeric_limits<double>::infinity(), "no published range known"},
        Potential::kFull,
    };

    // Table 2: the hybrid Barker-Henderson diameter, coefficients of
    // T^(-1), T^(-1/2), 1, T^(1/2) and of ln T.
    static constexpr std::array<double, 4> kDiameterPowers = {0.011117524, -0.076383859, 1.080142248, 0.000693129};
    static constexpr double kDiameterLog = -0.063920968;

    // Table 2: DeltaB2_hBH, coefficient of T^(-k/2) at index k = 0..7
    // (no T^(-1/2) term). The constant is 0.02459877 in teqp, Clapeyron.jl and
    // the authors' program; some later ports drop its last digit.
    static constexpr std::array<double, 8> kDeltaB2 = {
        0.02459877, 0.0, -7.02181962, 2.90616279, -4.13749995, 0.87361369, 0.43102052, -0.58544978,
    };

    // Table 3: C_ij for i = 0, -1, -2, -4 (rows) and j = 2..6 (columns).
    static constexpr int kCijRows = 4;
    static constexpr std::array<int, kCijRows> kCijI = {0, -1, -2, -4};
    static constexpr std::array<std::array<double, 5>, kCijRows> kCij = {{
        {2.01546797, -28.17881636, 28.28313847, -10.42402873, 0.0},
        {-19.58371655, 75.62340289, -120.70586598, 93.92740328, -27.37737354},
        // C_-2,3: -112.35356937 as in the authors' own program, as quoted by
        // Clapeyron.jl and every port of that program; teqp has -112.3535693,
        // one digit shorter than the rest of the table.
        {29.34470520, -112.35356937, 170.64908980, -123.06669187, 34.42288969},
        {-13.37031968, 65.38059570, -115.09233113, 88.91973082, -25.62099890},
    }};

    static constexpr double kGamma = 1.92907278;

    // Four transcendentals: sqrt T, ln T, exp(-gamma rho^2), ln(1 - zeta).
    template <typename N>
    static N AlphaR(const N& T, const N& rho) {
        using std::exp;
        using std::log;
        using std::sqrt;
        const N sqrtT = sqrt(T);
        const N u = 1.0 / sqrtT;  // T^(-1/2)
        std::array<N, 8> uPow;    // u^k = T^(-k/2)
        uPow[0] = 1.0;
        for (int k = 1; k < 8; ++k) uPow[k] = uPow[k - 1] * u;

        const N d = kDiameterPowers[0] * uPow[2] + kDiameterPowers[1] * u + kDiameterPowers[2] +
                    kDiameterPowers[3] * sqrtT + kDiameterLog * log(T);
        const N zeta = (std::numbers::pi / 6) * rho * (d * d * d);
        const N oneMinusZeta = 1.0 - zeta;
        const N hardSphere = (5.0 / 3.0) * log(oneMinusZeta) +
                             zeta * (34.0 - 33.0 * zeta + 4.0 * (zeta * zeta)) /
                                 (6.0 * (oneMinusZeta * oneMinusZeta));

        N deltaB2 = kDeltaB2[0];
        for (int k = 2; k < 8; ++k) deltaB2 += kDeltaB2[k] * uPow[k];
        const N rho2 = rho * rho;
        const N virial = rho * exp(-kGamma * rho2) * deltaB2;

        // sum_j rho^j sum_i C_ij u^(2 - i), by Horner in rho from j = 6 down.
        N series = 0.0;
        for (int j = 6; j >= 2; --j) {
            N coefficient = 0.0;
            for (int r = 0; r < kCijRows; ++r) coefficient += kCij[r][j - 2] * uPow[2 - kCijI[r]];
            series = (series + coefficient) * rho;
        }
        series *= rho;  // the lowest power is rho^2

        return hardSphere + virial + series;
    }
};

}  // namespace fdravel::models
