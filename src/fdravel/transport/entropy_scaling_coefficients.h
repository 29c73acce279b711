// The coefficients of this program's entropy-scaling correlation of the
// transport properties (entropy_scaling.h), one set per potential. They are
// fitted by tools/fit-transport.py to the training rows of data/transport/
// and compiled in from entropy_scaling_coefficients.cpp, which that script
// writes; never edited by hand.
#pragma once

#include <array>

namespace fdravel::transport {

// The exponent of one property Y (eta*, lambda* or rho* D*):
//   G(s, T*) = sum_{i=1..7} a[i-1] s^i
//            + sum_{j=0,1} T*^(-exponents[j]) sum_{i=1..4} c[j][i-1] s^i,
// with s = -s_r. Unused places are 0.
struct EntropyScalingTerms {
    std::array<double, 7> a;
    std::array<double, 2> exponents;
    std::array<std::array<double, 4>, 2> c;
};

struct EntropyScalingCoefficients {
    EntropyScalingTerms eta, lambda, rhoD;
    // The fitted states: Tmin <= T* <= Tmax and s <= sMax for all three
    // properties at once.
    double Tmin, Tmax;
    double sMax;
};

// Fitted to lj_*_train.csv with the s_r of thol.
extern const EntropyScalingCoefficients kFullPotentialEntropyScaling;
// Fitted to ljts_lautenschlaeger2019.csv with the s_r of ljts.
extern const EntropyScalingCoefficients kTruncatedShiftedEntropyScaling;

}  // namespace fdravel::transport
