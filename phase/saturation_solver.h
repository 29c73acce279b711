// The two ways to a saturation state, and the check every result passes.
// Saturation() and the coexistence curve use them; the solver's own files only.
#pragma once

#include <optional>
#include <string>

#include "critical_point.h"
#include "isotherm_scan.h"
#include "properties.h"
#include "saturation.h"

namespace phase::detail {

// The stable branches at T* from a full scan of the isotherm; the spinodals
// must enclose rho_c. Throws NoCoexistence saying what the isotherm lacks.
Branches BranchesOrThrow(const eos::Equation& eq, double T, const CriticalPoint& c);

// The state at (T*, rho_liq, rho_vap) from the property set, if it passes:
// equal p to 1e-12 max(1, p_sat), equal mu to 1e-10 max(1, |mu_sat|),
// rho_liq > rho_c > rho_vap, both densities on their stable branches
// (outside the spinodals, rho_liq <= liquidEnd, dp/drho > 0).
// Otherwise nothing, and why in whyNot.
std::optional<SaturationState> CheckedState(const eos::Equation& eq, double T, double rhoLiq, double rhoVap,
                                            const CriticalPoint& c, const Branches& b, std::string& whyNot);

// CheckedState on the property sets already evaluated at the two densities.
std::optional<SaturationState> CheckedStateOf(double T, double rhoLiq, double rhoVap, const eos::Properties& liq,
                                              const eos::Properties& vap, const CriticalPoint& c, const Branches& b,
                                              std::string& whyNot);

// Newton's method on equal p and mu in (rho_liq, ln rho_vap), with the
// analytic Jacobian (dmu/drho = (dp/drho) / rho at fixed T*), from a guess
// close to the solution. Nothing if an iterate leaves the two outer branches,
// or it does not converge to a checked state.
std::optional<SaturationState> SaturationByNewton(const eos::Equation& eq, double T, double rhoLiq, double rhoVap,
                                                  const CriticalPoint& c, const Branches& b);

// From the spinodals alone, converging whenever the equation has two phases
// at T*: for a pressure P between the spinodal pressures each outer branch
// has one density, and g(P) = mu_liq(P) - mu_vap(P) falls strictly with P
// (dg/dP = 1/rho_liq - 1/rho_vap < 0); its zero is found by Newton's method
// in ln P kept inside the bracket. Throws NoCoexistence if g does not change
// sign between the spinodal pressures.
SaturationState SaturationFromSpinodals(const eos::Equation& eq, double T, const CriticalPoint& c,
                                        const Branches& b);

}  // namespace phase::detail
