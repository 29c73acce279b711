// M. Thol, G. Rutkai, A. Köster, R. Lustig, R. Span and J. Vrabec,
// "Equation of state for the Lennard-Jones fluid",
// J. Phys. Chem. Ref. Data 45, 023101 (2016). doi:10.1063/1.4945000
//
// A reference equation of state in the reduced Helmholtz energy with 23 terms
// in tau = 1.32 / T* and delta = rho* / 0.31:
//
//   alpha_r = sum_{i=1..6}   n_i tau^t_i delta^d_i
//           + sum_{i=7..12}  n_i tau^t_i delta^d_i exp(-delta^l_i)
//           + sum_{i=13..23} n_i tau^t_i delta^d_i
//                            exp(-eta_i (delta - eps_i)^2 - beta_i (tau - gamma_i)^2)
//
// The published Gaussian coefficient n21 = -0.099218575 is misprinted by a
// factor of 100; the equation the authors evaluated, and whose derivatives
// they list at tau = delta = 1, has n21 = -9.9218575.
#pragma once

#include <array>
#include <limits>

#include "fdravel/eos/models/helmholtz_form.h"
#include "fdravel/eos/models/model_info.h"

namespace fdravel::models {

struct Thol {
    static constexpr ModelInfo kInfo{
        "thol",
        "Thol et al. (2016)",
        "M. Thol, G. Rutkai, A. Köster, R. Lustig, R. Span, J. Vrabec, J. Phys. Chem. Ref. Data 45, 023101 (2016)",
        "10.1063/1.4945000",
        // The abstract bounds the equation to 0.5 < T/T_c < 7 and p/p_c up to
        // 500; with the paper's critical point T_c = 1.32, p_c = 0.13006 (the
        // equation itself gives p_c = 0.1300604) that is 0.66 < T* < 9.24,
        // p* <= 65.03, taken here as inclusive bounds. The paper bounds
        // pressure, not density. The abstract as bibsonomy.org (bibtex
        // 2ae619c444048b5c7c68a070e3d68a93c/thorade) carries it, p_c as
        // Clapeyron.jl's TholLJ carries it; thermopack
        // (src/multiparameter_lj.f90) carries 0.661 (the triple point), 9
        // and 65 instead.
        {0.66, 9.24, std::numeric_limits<double>::infinity(),
         "0.5 < T/T_c < 7, p/p_c <= 500 (T_c = 1.32, p_c = 0.13006): 0.66 <= T* <= 9.24, p* <= 65.03", 65.03,
         "the paper's abstract, converted to T* and p* with the paper's critical point"},
        Potential::kFull,
    };

    static constexpr double kTReducing = 1.32;
    static constexpr double kRhoReducing = 0.31;

    // The paper's table of the residual part, terms 1-6, 7-12 and 13-23.
    static constexpr std::array<PolynomialTerm, 6> kPolynomialTerms = {{
        {0.52080730e-2, 1.000, 4},
        {0.21862520e+1, 0.320, 1},
        {-0.21610160e+1, 0.505, 1},
        {0.14527000e+1, 0.672, 2},
        {-0.20417920e+1, 0.843, 2},
        {0.18695286e+0, 0.898, 3},
    }};
    static constexpr std::array<ExponentialTerm, 6> kExponentialTerms = {{
        {-0.90988445e-1, 1.294, 5, 1},
        {-0.49745610e+0, 2.590, 2, 2},
        {0.10901431e+0, 1.786, 2, 1},
        {-0.80055922e+0, 2.770, 3, 2},
        {-0.56883900e+0, 1.786, 1, 2},
        {-0.62086250e+0, 1.205, 1, 1},
    }};
    static constexpr std::array<GaussianTerm, 11> kGaussianTerms = {{
        // n, t, d, eta, beta, gamma, epsilon
        {-0.14667177e+1, 2.830, 1, 2.067, 0.625, 0.710, 0.2053},
        {0.18914690e+1, 2.548, 1, 1.522, 0.638, 0.860, 0.4090},
        {-0.13837010e+0, 4.650, 2, 8.820, 3.910, 1.940, 0.6000},
        {-0.38696450e+0, 1.385, 3, 1.722, 0.156, 1.480, 1.2030},
        {0.12657020e+0, 1.460, 3, 0.679, 0.157, 1.490, 1.8290},
        {0.60578100e+0, 1.351, 2, 1.883, 0.153, 1.945, 1.3970},
        {0.11791890e+1, 0.660, 1, 3.925, 1.160, 3.020, 1.3900},
        {-0.47732679e+0, 1.496, 2, 2.461, 1.730, 1.110, 0.5390},
        // n21: printed as -0.99218575e-1; -0.99218575e+1 reproduces the
        // paper's own derivative check values at tau = delta = 1.
        {-0.99218575e+1, 1.830, 3, 28.20, 383.0, 1.170, 0.9340},
        {-0.57479320e+0, 1.616, 1, 0.753, 0.112, 1.330, 2.3690},
        {0.37729230e-2, 4.970, 1, 0.820, 0.119, 0.240, 2.4300},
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
