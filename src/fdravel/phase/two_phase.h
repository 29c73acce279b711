// The equilibrium system inside the vapour-liquid two-phase region: at an
// overall density rho* between the saturated vapour's and liquid's at T*,
// the fluid splits into the two coexisting phases, and its per-particle
// properties are those of the phases weighted by the share of the particles
// in each (the lever rule):
//
//   x_liq = (1/rho_vap - 1/rho) / (1/rho_vap - 1/rho_liq),   x_vap = 1 - x_liq,
//
//   p* = p_sat*,  Z = p_sat / (rho T),
//   u_r = sum x_i u_r,i,  h = sum x_i h_i,
//
// and, since the residual properties are taken against the ideal gas at the
// overall density, the entropic ones gain the ideal gas's share of the
// phases' different densities:
//
//   a_r = sum x_i a_r,i + sum x_i ln(rho_i / rho),
//   s_r = sum x_i s_r,i - sum x_i ln(rho_i / rho),
//   mu_r = mu_sat - T ln rho = mu_r,liq + T ln(rho_liq / rho),
//
// (mu the chemical potential both phases share; mu_r / T = a_r + Z - 1 holds
// for the system as for a homogeneous fluid). The heat capacities, the speed
// of sound and the compressibilities of two coexisting phases are not those
// of either phase (c_p, kappa_T and alpha_p diverge), and are not given here.
#pragma once

#include "fdravel/phase/saturation.h"

namespace fdravel::phase {

struct TwoPhaseState {
    double liquidFraction;  // x_liq, the share of the particles in the liquid
    double p, Z, a_r, u_r, s_r, mu_r, h;
};

// The two-phase system of overall density rho (rhoVap <= rho <= rhoLiq of
// sat, a saturation state of eq). Throws InvalidState for rho outside that
// span, eos::EvaluationError where eq has no finite value at either phase.
TwoPhaseState LeverRule(const eos::Equation& eq, const SaturationState& sat, double rho);

}  // namespace fdravel::phase
