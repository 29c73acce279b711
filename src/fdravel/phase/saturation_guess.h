// Starting points of the saturation solver from a coarse coexistence curve of
// the equation, computed once per equation and kept, so that a saturation
// state between the curve's first temperature and T_c costs a few Newton
// steps instead of a scan of the whole isotherm. Used by the solver's own
// files only.
#pragma once

#include <optional>

#include "fdravel/phase/critical_point.h"
#include "fdravel/eos/equation_fwd.h"

namespace fdravel::phase::detail {

struct SaturationGuess {
    double rhoLiq, rhoVap;          // the saturated densities
    double spinLiq, spinVap;        // the spinodals
};

// The guess at T* by cubic interpolation in (1 - T/T_c)^(1/2), in which every
// density of the curve is smooth down to T_c, between the nearest rows of
// the kept curve (its last row is the critical point). The curve and its T_c
// are the iterative solver's, whichever solver the caller uses, so that an
// exact state never depends on earlier calls. Nothing below the curve's
// first temperature, at or above T_c, or if the curve could not be computed.
// Safe to call from several threads.
std::optional<SaturationGuess> GuessFromCurve(const eos::Equation& eq, double T);

}  // namespace fdravel::phase::detail
