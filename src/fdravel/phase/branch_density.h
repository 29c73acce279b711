// The density on one branch of an isotherm that has a given pressure: the
// root of p(rho) = p* on [lo, hi], where p rises with rho and
// p(lo) <= p* <= p(hi). Used by the solver's own files only.
#pragma once

#include "fdravel/eos/equation_fwd.h"

namespace fdravel::phase::detail {

double DensityOnBranch(const eos::Equation& eq, double T, double p, double lo, double hi, double guess);

}  // namespace fdravel::phase::detail
