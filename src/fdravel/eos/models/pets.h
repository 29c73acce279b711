// M. Heier, S. Stephan, J. Liu, W. G. Chapman, H. Hasse and K. Langenbach,
// "Equation of state for the Lennard-Jones truncated and shifted fluid with a
// cut-off radius of 2.5 sigma based on perturbation theory and its
// applications to interfacial thermodynamics",
// Mol. Phys. 116, 2083-2094 (2018). doi:10.1080/00268976.2018.1447153
//
// PeTS (perturbed truncated and shifted): a perturbation theory for the fluid
// whose Lennard-Jones pair potential is truncated at 2.5 sigma and shifted to
// zero there. A Carnahan-Starling hard-sphere fluid at a temperature-dependent
// diameter d(T*) with the first- and second-order dispersion terms of PC-SAFT
// for a single segment, their integrals I1, I2 refitted to this fluid:
//
//   alpha_r = a_hs(eta) - 2 pi rho I1(eta) / T - pi rho C1(eta) I2(eta) / T^2
//
//   d(T)      = 1 - c1 exp(-c2 / T),           eta = pi/6 rho d^3
//   a_hs      = (4 eta - 3 eta^2) / (1 - eta)^2
//   I1, I2    = sum_{i=0..6} a_i eta^i, sum_{i=0..6} b_i eta^i
//   C1        = 1 / (1 + (8 eta - 2 eta^2) / (1 - eta)^4)
//
// The coefficients are the paper's as FeOS (src/pets), thermopack
// (src/pets.f90) and ls1-mardyn's PeTS module carry them; all three agree.
#pragma once

#include <array>
#include <limits>
#include <numbers>

#include "fdravel/eos/models/model_info.h"

namespace fdravel::models {

struct Pets {
    static constexpr ModelInfo kInfo{
        "pets",
        "Heier et al. (2018)",
        "M. Heier, S. Stephan, J. Liu, W. G. Chapman, H. Hasse, K. Langenbach, Mol. Phys. 116, 2083 (2018)",
        "10.1080/00268976.2018.1447153",
        // No range of the equation is known to us (the paper was not at hand,
        // and neither FeOS nor Clapeyron.jl, which carry the equation, states
        // one): no bound is set.
        {0.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), "no bound set",
         std::numeric_limits<double>::infinity(), "no published range known"},
        Potential::kTruncatedShifted2_5,
    };

    // The temperature-dependent hard-sphere diameter d(T) = 1 - c1 exp(-c2/T).
    static constexpr double kDiameterC1 = 0.127112544;
    static constexpr double kDiameterC2 = 3.052785558;

    // The coefficients a_i and b_i of the dispersion integrals I1 and I2.
    static constexpr std::array<double, 7> kA = {
        0.690603404, 1.189317012, 1.265604153, -24.34554201, 93.67300357, -157.8773415, 96.93736697,
    };
    static constexpr std::array<double, 7> kB = {
        0.664852128, 2.10733079, -9.597951213, -17.37871193, 30.17506222, 209.3942909, -353.2743581,
    };

    // One transcendental, exp(-c2/T); the rest is rational.
    template <typename N>
    static N AlphaR(const N& T, const N& rho) {
        using std::exp;
        constexpr double pi = std::numbers::pi;
        const N invT = 1.0 / T;
        const N d = 1.0 - kDiameterC1 * exp(-kDiameterC2 * invT);
        const N eta = (pi / 6) * rho * (d * d * d);
        const N oneMinusEta = 1.0 - eta;
        const N oneMinusEta2 = oneMinusEta * oneMinusEta;
        const N hardSphere = eta * (4.0 - 3.0 * eta) / oneMinusEta2;

        // I1 and I2 by Horner in eta.
        N i1 = kA[6], i2 = kB[6];
        for (int i = 5; i >= 0; --i) {
            i1 = i1 * eta + kA[i];
            i2 = i2 * eta + kB[i];
        }
        const N c1 = 1.0 / (1.0 + eta * (8.0 - 2.0 * eta) / (oneMinusEta2 * oneMinusEta2));
        return hardSphere - pi * rho * invT * (2.0 * i1 + c1 * i2 * invT);
    }
};

}  // namespace fdravel::models
