// How closely the pressures and chemical potentials of two coexisting phases
// can agree in double precision, for any equation of the registry.
//
// At an exact equilibrium of the computed equation, the values at the doubles
// nearest to it still differ by what the rounding of each evaluation leaves
// and by the step from the root to those doubles. Both are bounded:
//   |p_liq - p_vap|   <= E_p(rho_liq) + E_p(rho_vap)
//                        + (ulp(rho_liq) |dp/drho|_liq + ulp(rho_vap) |dp/drho|_vap) / 2,
//   |mu_liq - mu_vap| <= E_mu(rho_liq) + E_mu(rho_vap)
//                        + (ulp(rho_liq) |dmu/drho|_liq + ulp(rho_vap) |dmu/drho|_vap) / 2,
// with E_p and E_mu the first-order bounds of the rounding errors of p* and
// mu = mu_r + T* ln rho* as evaluated (eos::ComputePropertiesWithRounding,
// autodiff/rounded.h), and dmu/drho = (dp/drho) / rho at fixed T*. The rule is
// the same for every equation; what it yields is each equation's own
// arithmetic: about 1e-13 at liquid densities for ree, kn and thol, a few
// 1e-11 for the MBWR forms nicolas and jzg, whose pressure is a small
// difference of terms of order 1e4.
#pragma once

#include "fdravel/eos/properties.h"
#include "fdravel/eos/equation_fwd.h"

namespace fdravel::phase {

// One phase at (T*, rho*) as the conditions of equilibrium see it.
struct PhaseValues {
    eos::Properties props;
    double rho;
    double mu;      // mu_r + T* ln rho*, the de Broglie wavelength taken as sigma
    double pError;  // bound of the rounding error of props.p
    double muError; // of mu
    double dpdrho;  // (dp/drho)_T, from props.kappa_T
};
PhaseValues EvaluatePhase(const eos::Equation& eq, double T, double rho);

// The same values by the plain evaluation, with bounds known beforehand
// (along the coexistence curve, from the superancillary tables); props.B2 is
// not computed (NaN).
PhaseValues EvaluatePhaseWithBounds(const eos::Equation& eq, double T, double rho, double pError, double muError);

struct EquilibriumTolerance {
    double p;   // for |p_liq - p_vap|
    double mu;  // for |mu_liq - mu_vap|
};
EquilibriumTolerance ToleranceBetween(const PhaseValues& liq, const PhaseValues& vap);

// The tolerances at (T*, rho_liq, rho_vap). Not finite where a phase has no
// finite dp/drho (on a spinodal).
EquilibriumTolerance EquilibriumTolerances(const eos::Equation& eq, double T, double rhoLiq, double rhoVap);

}  // namespace fdravel::phase
