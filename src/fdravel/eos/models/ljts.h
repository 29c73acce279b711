// M. Thol, G. Rutkai, R. Span, J. Vrabec and R. Lustig,
// "Equation of state for the Lennard-Jones truncated and shifted model fluid",
// Int. J. Thermophys. 36, 25 (2015). doi:10.1007/s10765-014-1764-4
//
// The fluid whose pair potential is the Lennard-Jones potential truncated at
// r_c = 2.5 sigma and shifted to zero there, as most molecular dynamics runs
// use it. A Helmholtz equation of the same form as Thol et al. (2016) for the
// full potential (helmholtz_form.h), with 21 terms in tau = 1.086 / T* and
// delta = rho* / 0.319; the reducing point is the critical point the authors
// give for this fluid.
//
// The coefficients are those of the paper's Table 1 as Allen and Tildesley's
// program library (eos_lj_module, a_res_cutshift) and thermopack
// (src/multiparameter_lj.f90, init_LJTS) carry them; the two agree to every
// digit.
#pragma once

#include <array>
#include <limits>

#include "fdravel/eos/models/helmholtz_form.h"
#include "fdravel/eos/models/model_info.h"

namespace fdravel::models {

struct Ljts {
    static constexpr ModelInfo kInfo{
        "ljts",
        "Thol et al. (2015)",
        "M. Thol, G. Rutkai, R. Span, J. Vrabec, R. Lustig, Int. J. Thermophys. 36, 25 (2015)",
        "10.1007/s10765-014-1764-4",
        // From the triple point T* = 0.56 to T* = 11 at pressures up to p* = 70
        // (as thermopack's src/multiparameter_lj.f90 states them); the paper
        // bounds pressure, not density.
        {0.56, 11.0, std::numeric_limits<double>::infinity(), "0.56 <= T* <= 11, p* <= 70", 70.0,
         "the range of the paper as commonly cited"},
        Potential::kTruncatedShifted2_5,
    };

    static constexpr double kTReducing = 1.086;
    static constexpr double kRhoReducing = 0.319;

    // Table 1: terms 1-6, 7-12 and 13-21 of the residual part.
    static constexpr std::array<PolynomialTerm, 6> kPolynomialTerms = {{
        {0.15606084e-1, 1.000, 4},
        {0.17917527e+1, 0.304, 1},
        {-0.19613228e+1, 0.583, 1},
        {0.13045604e+1, 0.662, 2},
        {-0.18117673e+1, 0.870, 2},
        {0.15483997e+0, 0.870, 3},
    }};
    static constexpr std::array<ExponentialTerm, 6> kExponentialTerms = {{
        {-0.94885204e-1, 1.250, 5, 1},
        {-0.20092412e+0, 3.000, 2, 2},
        {0.11639644e+0, 1.700, 2, 1},
        {-0.50607364e+0, 2.400, 3, 2},
        {-0.58422807e+0, 1.960, 1, 2},
        {-0.47510982e+0, 1.286, 1, 1},
    }};
    static constexpr std::array<GaussianTerm, 9> kGaussianTerms = {{
        // n, t, d, eta, beta, gamma, epsilon
        {0.94333106e-2, 3.600, 1, 4.70, 20.0, 1.0, 0.55},
        {0.30444628e+0, 2.080, 1, 1.92, 0.77, 0.5, 0.70},
        {-0.10820946e-2, 5.240, 2, 2.70, 0.50, 0.8, 2.00},
        {-0.99693391e-1, 0.960, 3, 1.49, 0.80, 1.5, 1.14},
        {0.91193522e-2, 1.360, 3, 0.65, 0.40, 0.7, 1.20},
        {0.12970543e+0, 1.655, 2, 1.73, 0.43, 1.6, 1.31},
        {0.23036030e-1, 0.900, 1, 3.70, 8.00, 1.3, 1.14},
        {-0.82671073e-1, 0.860, 2, 1.90, 3.30, 0.6, 0.53},
        {-0.22497821e+1, 3.950, 3, 13.2, 114.0, 1.3, 0.96},
    }};

    static constexpr HelmholtzTerms kTerms{kTReducing, kRhoReducing, kPolynomialTerms, kExponentialTerms,
                                           kGaussianTerms};
    static_assert(FitsHelmholtzForm(kTerms));

    template <typename N>
    static N AlphaR(const N& T, const N& rho) {
        return HelmholtzFormAlphaR(kTerms, T, rho);
    }
};

}  // namespace fdravel::models
