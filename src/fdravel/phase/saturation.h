// Vapour-liquid equilibrium at a temperature below the critical one: the two
// densities with equal pressure and equal chemical potential.
//
// Solved by Newton's method on p(rho_liq) = p(rho_vap) and
// mu(rho_liq) = mu(rho_vap) with mu = mu_r + T* ln rho* (the de Broglie
// wavelength taken as sigma) and the analytic Jacobian from the exact
// rho-derivatives. The start comes from a coarse coexistence curve kept per
// equation, or from the spinodals (and from critical scaling close to T_c),
// never from the trivial solution rho_liq = rho_vap, and each result is
// checked: rho_liq > rho_c > rho_vap, both phases outside the spinodals, and
// |p_liq - p_vap| and |mu_liq - mu_vap| within what the rounding of the
// equation at the two densities leaves (equilibrium_tolerance.h).
#pragma once

#include "fdravel/phase/phase_errors.h"
#include "fdravel/eos/equation_fwd.h"
#include "fdravel/phase/solver.h"

namespace fdravel::phase {

struct SaturationState {
    double T;       // T*
    double p;       // p_sat*, the pressure of the vapour
    double rhoLiq;  // density of the saturated liquid
    double rhoVap;  // density of the saturated vapour
    double dhVap;   // enthalpy of vaporisation h_vap - h_liq, per atom, in eps
    double mu;      // mu_sat = mu_r(rho_vap) + T* ln rho_vap, in eps
};

// The saturation state at T*: from the equation's superancillary table
// (superancillary.h) where it covers T*, otherwise (or with Solver::Exact)
// by the iterative solver. Either way the state passes the checks above.
// Throws AboveCritical for T* >= T_c, NoCoexistence when the equation has no
// two-phase solution at T* or the solution fails its checks, InvalidState for
// T* <= 0 or not finite.
SaturationState Saturation(const eos::Equation& eq, double T, Solver solver = Solver::Tables);

}  // namespace fdravel::phase
