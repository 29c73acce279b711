// The limits of mechanical stability along an isotherm: the densities where
// dp/drho = 0 at fixed T*, searched over 0 < rho* <= kMaxDensity.
//
// The search is a fine grid of exact slopes with every sign change refined to
// machine precision (Newton on the exact d2p/drho2, safeguarded by the
// bracket). Equations may have more than one unstable interval: thol has a
// stable-looking island (dp/drho > 0) inside its unstable region below about
// T* = 1.30. The spinodals are the outermost pair of sign changes: the
// vapour's is the lowest, the liquid's the start of the highest interval with
// dp/drho > 0. Where the isotherm turns unstable again at high density (a
// second, unphysical loop of the two MBWR forms jzg and kn at low T*, above
// rho* = 1.09), the liquid's is the sign change below that loop.
#pragma once

#include <optional>
#include <vector>

#include "fdravel/phase/density_range.h"
#include "fdravel/phase/phase_errors.h"
#include "fdravel/eos/equation_fwd.h"

namespace fdravel::phase {

struct Spinodal {
    double rhoVap;  // the lowest density with dp/drho = 0: the vapour's limit
    double rhoLiq;  // the highest: the liquid's limit
};

// The vapour and liquid spinodals at T* (see above), or nothing if dp/drho > 0
// on the whole range (T* above T_c, or no loop at all) or no interval with
// dp/drho > 0 lies above the first sign change.
// Throws InvalidState for T* <= 0 or not finite.
std::optional<Spinodal> FindSpinodal(const eos::Equation& eq, double T);

// Every density in 0 < rho* <= kMaxDensity where dp/drho changes sign at T*,
// in increasing order (thol at T* = 1.128: four of them).
std::vector<double> SlopeSignChanges(const eos::Equation& eq, double T);

// The smallest dp/drho over 0 < rho* <= kMaxDensity at T*, and where it is:
// the minimum of the grid refined by Newton on d2p/drho2 = 0 (within its grid
// cell). Negative exactly when the isotherm has an unstable part.
struct SlopeMinimum {
    double rho;
    double dpdrho;
};
SlopeMinimum SmallestSlope(const eos::Equation& eq, double T);

}  // namespace fdravel::phase
