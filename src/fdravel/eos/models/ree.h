// F. H. Ree, "Analytic representation of thermodynamic data for the
// Lennard-Jones fluid", J. Chem. Phys. 73, 5401-5403 (1980).
// doi:10.1063/1.439940
//
// A polynomial in the scaled density x = rho* / T*^(1/4), with terms in 1,
// T*^(-1/2) and T*^(-1):
//
//   A_res/(NkT) = sum_{i=1..4} B_i x^i / i + B_10 x^10 / 10
//                 - T^(-1/2) sum_{i=1..5} C_i x^i + T^(-1) sum_{i=1..5} D_i x^i / i
#pragma once

#include <array>
#include <cmath>
#include <limits>

#include "fdravel/eos/models/model_info.h"

namespace fdravel::models {

struct Ree {
    static constexpr ModelInfo kInfo{
        "ree",
        "Ree (1980)",
        "F. H. Ree, J. Chem. Phys. 73, 5401 (1980)",
        "10.1063/1.439940",
        // No range of the equation is known to us (the paper was not at hand,
        // and none of sklogwiki, teqp, Clapeyron.jl, thermopack and FeOS
        // states one): no bound is set.
        {0.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), "no bound set",
         std::numeric_limits<double>::infinity(), "no published range known"},
        Potential::kFull,
    };

    // The coefficients of x^i (index 0 unused).
    static constexpr std::array<double, 5> kB = {0, 3.629, 7.2641, 10.4924, 11.459};
    static constexpr double kB10 = 2.17619;
    static constexpr std::array<double, 6> kC = {0, 5.3692, 6.5797, 6.1745, -4.2685, 1.6841};
    static constexpr std::array<double, 6> kD = {0, -3.4921, 18.698, -35.5049, 31.8151, -11.1953};

    template <typename N>
    static N AlphaR(const N& T, const N& rho) {
        using std::pow;
        using std::sqrt;
        const N x = rho / sqrt(sqrt(T));
        N b = 0.0, c = 0.0, d = 0.0;
        N xi = x;  // x^i
        for (int i = 1; i <= 5; ++i) {
            if (i <= 4) b += xi * (kB[i] / i);
            c += xi * kC[i];
            d += xi * (kD[i] / i);
            if (i < 5) xi *= x;
        }
        b += xi * xi * (kB10 / 10);  // x^10
        return b - c / sqrt(T) + d / T;
    }
};

}  // namespace fdravel::models
