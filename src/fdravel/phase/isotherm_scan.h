// The shape of dp/drho along one isotherm over 0 <= rho* <= kMaxDensity:
// every sign change and the smallest value, from a fine grid of exact slopes
// with each extremum and each sign change refined to machine precision.
// The common ground of spinodal.h and critical_point.h; used by the solver's
// own files only.
#pragma once

#include <optional>
#include <vector>

#include "fdravel/eos/equation_fwd.h"
#include "fdravel/phase/spinodal.h"

namespace fdravel::phase::detail {

// Cells of the density grid. Fine enough that d2p/drho2 changes sign at most
// once per cell for every equation of the registry (the narrowest feature,
// thol's stable island, is 0.08 wide at T* = 1.128); a feature narrower than
// a cell that lies inside one cell is still found through its extremum.
inline constexpr int kScanCells = 300;

struct IsothermScan {
    std::vector<double> signChanges;  // increasing
    SlopeMinimum minimum;
    bool unstableAtMaxDensity;  // dp/drho <= 0 at rho* = kMaxDensity
};

IsothermScan ScanIsotherm(const eos::Equation& eq, double T);

// The two stable branches of an isotherm with a loop: the vapour's
// (0, spin.rhoVap), below the first sign change, and the liquid's
// (spin.rhoLiq, liquidEnd], the highest interval with dp/drho > 0. Above a
// liquid branch that ends before kMaxDensity lies a second, unphysical loop
// (the MBWR forms below T* of about 1.15, far above the liquid's densities).
// Between the branches there may be stable islands (thol), which are no
// phase of the fluid.
struct Branches {
    Spinodal spin;
    double liquidEnd;
};
std::optional<Branches> StableBranches(const IsothermScan& scan);

// The density where dp/drho = 0 near guess by Newton on the exact d2p/drho2,
// on the vapour side (dp/drho falls through zero: d2p/drho2 < 0) or the
// liquid side (d2p/drho2 > 0), inside (lo, hi). False if it leaves the
// interval, meets the wrong side or does not converge.
bool SpinodalNear(const eos::Equation& eq, double T, double guess, bool vapourSide, double lo, double hi,
                  double& rho);

void RequireTemperature(double T);

}  // namespace fdravel::phase::detail
