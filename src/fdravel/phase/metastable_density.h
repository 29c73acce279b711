// The density of a metastable fluid at given temperature and pressure: the
// superheated liquid (p_spinodal,liq < p* < p_sat, on the liquid branch
// between the liquid spinodal and the saturated liquid) or the subcooled
// vapour (p_sat < p* < p_spinodal,vap, between the saturated vapour and the
// vapour spinodal). The stable fluid's density is DensityFromPressure's.
#pragma once

#include <optional>

#include "fdravel/eos/registry.h"
#include "fdravel/phase/saturation.h"
#include "fdravel/phase/spinodal.h"

namespace fdravel::phase {

enum class Branch { Liquid, Vapour };

// The density on that branch at (T, p), or nothing where the branch has no
// state of pressure p. sat and spin are the saturation state and spinodal at
// T, which the caller often has already.
std::optional<double> MetastableDensity(const eos::Equation& eq, double T, double p, Branch branch,
                                        const SaturationState& sat, const Spinodal& spin);

// The same, with the saturation state and spinodal found here; nothing above
// the critical temperature or where the equation has no coexistence at T.
std::optional<double> MetastableDensity(const eos::Equation& eq, double T, double p, Branch branch);

}  // namespace fdravel::phase
