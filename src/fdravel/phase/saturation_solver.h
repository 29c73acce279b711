// The two ways to a saturation state, and the check every result passes.
// Saturation() and the coexistence curve use them; the solver's own files only.
#pragma once

#include <optional>
#include <string>

#include "fdravel/phase/critical_point.h"
#include "fdravel/phase/equilibrium_tolerance.h"
#include "fdravel/phase/isotherm_scan.h"
#include "fdravel/eos/properties.h"
#include "fdravel/phase/saturation.h"

namespace fdravel::phase::detail {

// The stable branches at T* from a full scan of the isotherm; the spinodals
// must enclose rho_c. Throws NoCoexistence saying what the isotherm lacks.
Branches BranchesOrThrow(const eos::Equation& eq, double T, const CriticalPoint& c);

// The state at (T*, rho_liq, rho_vap), if it passes: both densities on their
// stable branches (outside the spinodals, rho_liq <= liquidEnd,
// dp/drho > 0), rho_liq > rho_c > rho_vap, and equal p and mu to the
// tolerances that rounding leaves (equilibrium_tolerance.h).
// Otherwise nothing, and why in whyNot.
std::optional<SaturationState> CheckedState(const eos::Equation& eq, double T, double rhoLiq, double rhoVap,
                                            const CriticalPoint& c, const Branches& b, std::string& whyNot);

// CheckedState on the two phases already evaluated (EvaluatePhase).
std::optional<SaturationState> CheckedStateOf(double T, const PhaseValues& liq, const PhaseValues& vap,
                                              const CriticalPoint& c, const Branches& b, std::string& whyNot);

// Newton's method on equal p and mu in (rho_liq, ln rho_vap), with the
// analytic Jacobian (dmu/drho = (dp/drho) / rho at fixed T*), from a guess
// close to the solution, down to the rounding of p and mu: a step that the
// tolerances of equilibrium_tolerance.h could produce alone is not taken.
// The last iterate if it passes CheckedState's checks; otherwise nothing,
// and why in whyNot.
std::optional<SaturationState> SaturationByNewton(const eos::Equation& eq, double T, double rhoLiq, double rhoVap,
                                                  const CriticalPoint& c, const Branches& b, std::string& whyNot);

// Below T_c (1 - kNearCritical) the solver starts from the spinodals'
// pressures, above from the critical scaling of the densities.
inline constexpr double kNearCritical = 1e-3;

// From the spinodals alone, converging whenever the equation has two phases
// at T*: for a pressure P between the spinodal pressures each outer branch
// has one density, and g(P) = mu_liq(P) - mu_vap(P) falls strictly with P
// (dg/dP = 1/rho_liq - 1/rho_vap < 0); its zero is found by Newton's method
// in ln P kept inside the bracket. Throws NoCoexistence if g does not change
// sign between the spinodal pressures. Within kNearCritical of T_c, Newton
// on the pair starts from the critical scaling of the spinodals first.
SaturationState SaturationFromSpinodals(const eos::Equation& eq, double T, const CriticalPoint& c,
                                        const Branches& b);

// From the kept coexistence curve (saturation_guess.h): the spinodals by
// Newton's method from their guesses, then Newton on the pair from the
// guessed densities, or within kNearCritical of T_c from the critical scaling
// of the spinodals. Nothing outside the curve or if any step fails; the
// caller then scans the isotherm.
std::optional<SaturationState> SaturationFromCurve(const eos::Equation& eq, double T, const CriticalPoint& c);

}  // namespace fdravel::phase::detail
