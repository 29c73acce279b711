// J. J. Nicolas, K. E. Gubbins, W. B. Streett and D. J. Tildesley,
// "Equation of state for the Lennard-Jones fluid",
// Mol. Phys. 37, 1429-1454 (1979). doi:10.1080/00268977900101051
//
// The modified Benedict-Webb-Rubin equation with 32 coefficients fitted to
// molecular dynamics and Monte Carlo data, gamma = 3.
#pragma once

#include <limits>

#include "fdravel/eos/models/mbwr_form.h"
#include "fdravel/eos/models/model_info.h"

namespace fdravel::models {

struct Nicolas {
    static constexpr ModelInfo kInfo{
        "nicolas",
        "Nicolas et al. (1979)",
        "J. J. Nicolas, K. E. Gubbins, W. B. Streett, D. J. Tildesley, Mol. Phys. 37, 1429 (1979)",
        "10.1080/00268977900101051",
        // No range of the equation is known to us (the paper was not at hand,
        // and none of sklogwiki, teqp, Clapeyron.jl, thermopack and FeOS
        // states one): no bound is set.
        {0.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), "no bound set",
         std::numeric_limits<double>::infinity(), "no published range known"},
        Potential::kFull,
    };

    // Table of the coefficients x1..x32 (x[0] unused).
    static constexpr MbwrCoefficients kX = {
        0,           -0.044480725, 7.2738221,  -14.343368,   3.8397096,  -2.0057745, 1.9084472,
        -5.7441787,  25.110073,    -4523.2787, 0.0089327162, 9.8163358,  -61.434572, 14.161454,
        43.353841,   1107.8327,    -35.429519, 10.591298,    497.70046,  -353.38542, 4503.6093,
        7.7805296,   13567.114,    -8.5818023, 16646.578,    -14.092234, 19386.911,  38.585868,
        3380.0371,   -185.67754,   8487.4693,  97.508689,    -14.48306,
    };
    static constexpr double kGamma = 3;

    template <typename N>
    static N AlphaR(const N& T, const N& rho) {
        return MbwrAlphaR(kX, kGamma, T, rho);
    }
};

}  // namespace fdravel::models
