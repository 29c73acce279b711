#include "fdravel/phase/metastable_density.h"

#include <cmath>

#include "fdravel/eos/properties.h"
#include "fdravel/phase/branch_density.h"
#include "fdravel/phase/phase_errors.h"

namespace fdravel::phase {

std::optional<double> MetastableDensity(const eos::Equation& eq, double T, double p, Branch branch,
                                        const SaturationState& sat, const Spinodal& spin) {
    if (!std::isfinite(p)) return std::nullopt;
    // p* rises with rho* on both branches: from the liquid spinodal to the
    // saturated liquid, and from the saturated vapour to the vapour spinodal.
    const double lo = branch == Branch::Liquid ? spin.rhoLiq : sat.rhoVap;
    const double hi = branch == Branch::Liquid ? sat.rhoLiq : spin.rhoVap;
    if (!(lo < hi)) return std::nullopt;
    const double pLo = eos::Pressure(eq, T, lo), pHi = eos::Pressure(eq, T, hi);
    if (!(p > pLo && p < pHi)) return std::nullopt;
    return detail::DensityOnBranch(eq, T, p, lo, hi, lo + (hi - lo) * (p - pLo) / (pHi - pLo));
}

std::optional<double> MetastableDensity(const eos::Equation& eq, double T, double p, Branch branch) {
    try {
        const std::optional<Spinodal> spin = FindSpinodal(eq, T);
        if (!spin) return std::nullopt;
        return MetastableDensity(eq, T, p, branch, Saturation(eq, T), *spin);
    } catch (const PhaseError&) {
        return std::nullopt;
    }
}

}  // namespace fdravel::phase
