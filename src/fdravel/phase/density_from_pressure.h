// The density at given temperature and pressure, as constant-pressure
// simulations need it: the root of p(rho) = p* at fixed T* in the stable phase.
#pragma once

#include <string_view>

#include "fdravel/phase/phase_errors.h"
#include "fdravel/eos/equation_fwd.h"
#include "fdravel/phase/solver.h"

namespace fdravel::phase {

enum class Phase { Liquid, Vapour, Supercritical, Saturated };

// "liquid", "vapour", "supercritical", "saturated": the key in tables.
std::string_view PhaseKey(Phase phase);

struct DensityResult {
    double rho;
    Phase phase;
    // Saturated only: rho is the liquid's density and rhoVap the vapour's;
    // otherwise equal to rho.
    double rhoVap;
};

// Below T_c: the liquid root if p* is above the saturation pressure of
// Saturation(), the vapour root if below, both (Saturated) if p* equals p_sat
// to the pressure tolerance of that state (equilibrium_tolerance.h). At or
// above T_c: the single supercritical root. The root is found to a relative
// step of 4 machine epsilons in rho*, so that p(rho) - p* is the rounding of
// p* there.
// Throws InvalidState for T* <= 0, p* <= 0 or not finite; NoDensity if no
// density up to kMaxDensity reaches p*; NoCoexistence if the saturation
// pressure is needed and cannot be found.
// p_sat and the spinodals come from the equation's superancillary table where
// it covers T* (Solver::Tables), from the full isotherm otherwise.
DensityResult DensityFromPressure(const eos::Equation& eq, double T, double p, Solver solver = Solver::Tables);

}  // namespace fdravel::phase
