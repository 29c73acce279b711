// The form of the multiparameter Helmholtz equations of Thol, Rutkai, Span,
// Vrabec and Lustig for Lennard-Jones fluids, shared by their equation for the
// full potential (2016) and for the potential truncated and shifted at 2.5
// sigma (2015). In tau = T_r / T* and delta = rho* / rho_r:
//
//   alpha_r = sum_pol   n_i tau^t_i delta^d_i
//           + sum_exp   n_i tau^t_i delta^d_i exp(-delta^l_i)
//           + sum_gauss n_i tau^t_i delta^d_i
//                       exp(-eta_i (delta - eps_i)^2 - beta_i (tau - gamma_i)^2)
#pragma once

#include <array>
#include <cmath>
#include <span>

namespace fdravel::models {

struct PolynomialTerm {
    double n, t;
    int d;
};
struct ExponentialTerm {
    double n, t;
    int d, l;
};
struct GaussianTerm {
    double n, t;
    int d;
    double eta, beta, gamma, epsilon;
};

struct HelmholtzTerms {
    double TReducing, rhoReducing;
    std::span<const PolynomialTerm> polynomial;
    std::span<const ExponentialTerm> exponential;
    std::span<const GaussianTerm> gaussian;
};

// The evaluation below gathers the terms by delta^d with 1 <= d <= 5 and
// knows exp(-delta^l) for l = 1, 2 only.
constexpr bool FitsHelmholtzForm(const HelmholtzTerms& terms) {
    for (const auto& term : terms.polynomial)
        if (term.d < 1 || term.d > 5) return false;
    for (const auto& term : terms.exponential)
        if (term.d < 1 || term.d > 5 || (term.l != 1 && term.l != 2)) return false;
    for (const auto& term : terms.gaussian)
        if (term.d < 1 || term.d > 5) return false;
    return true;
}

// tau^t is written exp(t ln tau) and folded into each term's exponential, so
// that every term costs one exp and the whole sum one log. Terms are gathered
// by their power of delta first, so that the sum needs only five products
// with delta.
template <typename N>
N HelmholtzFormAlphaR(const HelmholtzTerms& terms, const N& T, const N& rho) {
    using std::exp;
    using std::log;
    const N tau = terms.TReducing / T;
    const N delta = rho * (1.0 / terms.rhoReducing);
    const N delta2 = delta * delta;
    const N lnTau = log(tau);

    std::array<N, 6> byDeltaPower;  // the sum of the terms with delta^d, over delta^d
    for (N& b : byDeltaPower) b = 0.0;
    for (const PolynomialTerm& term : terms.polynomial) byDeltaPower[term.d] += term.n * exp(term.t * lnTau);
    for (const ExponentialTerm& term : terms.exponential) {
        const N& deltaL = term.l == 1 ? delta : delta2;
        byDeltaPower[term.d] += term.n * exp(term.t * lnTau - deltaL);
    }
    for (const GaussianTerm& term : terms.gaussian) {
        const N dd = delta - term.epsilon;
        const N dt = tau - term.gamma;
        byDeltaPower[term.d] += term.n * exp(term.t * lnTau - term.eta * (dd * dd) - term.beta * (dt * dt));
    }
    // sum_d delta^d byDeltaPower[d], by Horner; no term has d = 0.
    N sum = byDeltaPower[5];
    for (int d = 4; d >= 1; --d) sum = sum * delta + byDeltaPower[d];
    return sum * delta;
}

}  // namespace fdravel::models
