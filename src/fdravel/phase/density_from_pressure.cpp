#include "fdravel/phase/density_from_pressure.h"
#include "fdravel/eos/registry.h"

#include <cmath>
#include <optional>
#include <string>

#include "fdravel/common/number_text.h"
#include "fdravel/phase/branch_density.h"
#include "fdravel/phase/critical_point.h"
#include "fdravel/phase/density_range.h"
#include "fdravel/phase/equilibrium_tolerance.h"
#include "fdravel/phase/isotherm_scan.h"
#include "fdravel/eos/properties.h"
#include "fdravel/phase/saturation.h"
#include "fdravel/phase/saturation_solver.h"
#include "fdravel/phase/superancillary.h"

namespace fdravel::phase {
std::string_view PhaseKey(Phase phase) {
    switch (phase) {
        case Phase::Liquid: return "liquid";
        case Phase::Vapour: return "vapour";
        case Phase::Supercritical: return "supercritical";
        case Phase::Saturated: return "saturated";
    }
    return "";
}

namespace {

// Below T_c from the equation's superancillary table: p_sat and the vapour
// spinodal from the table's checked state; the liquid root in a bracket found
// by steps up the liquid branch from rho_liq. Nothing if the table does not
// cover T* or the branch turns unstable before it reaches p* (the full scan
// then finds where it ends).
std::optional<DensityResult> FromTable(const eos::Equation& eq, double T, double p, const CriticalPoint& c) {
    const superancillary::Table* table = superancillary::TableFor(eq);
    if (!table) return std::nullopt;
    const auto state = superancillary::StateFromTable(eq, *table, T, c);
    if (!state) return std::nullopt;
    const SaturationState& sat = state->sat;
    if (std::fabs(p - sat.p) <= 1e-12 * std::fmax(1, sat.p)) return DensityResult{sat.rhoLiq, Phase::Saturated, sat.rhoVap};
    if (p < sat.p) {
        const double rho = detail::DensityOnBranch(eq, T, p, 0, state->spinVap, std::fmin(sat.rhoVap, p / T));
        return DensityResult{rho, Phase::Vapour, rho};
    }
    // Steps narrower than any unstable loop of the registry's equations.
    constexpr double kStep = 0.025;
    double lo = sat.rhoLiq;
    while (lo < kMaxDensity) {
        const double hi = std::fmin(lo + kStep, kMaxDensity);
        const eos::IsothermPoint q = eos::AlongIsotherm(eq, T, hi);
        if (!(q.dpdrho > 0)) return std::nullopt;
        if (q.p >= p) {
            const double rho = detail::DensityOnBranch(eq, T, p, lo, hi, lo);
            return DensityResult{rho, Phase::Liquid, rho};
        }
        lo = hi;
    }
    return std::nullopt;
}

}  // namespace

DensityResult DensityFromPressure(const eos::Equation& eq, double T, double p, Solver solver) {
    detail::RequireTemperature(T);
    if (!(p > 0) || !std::isfinite(p)) throw InvalidState("p* must be a positive finite number");
    const CriticalPoint c = FindCriticalPoint(eq, solver);

    // The root on [lo, hi], where p(rho) rises; refused if p(hi) < p*.
    auto root = [&](double lo, double hi, double guess, Phase phase) {
        if (eos::Pressure(eq, T, hi) < p) {
            throw NoDensity(eq.Name(), T, p, "the stable branch ends at rho* = " + ShortestText(hi) + " below that pressure");
        }
        const double rho = detail::DensityOnBranch(eq, T, p, lo, hi, guess);
        return DensityResult{rho, phase, rho};
    };

    if (T >= c.T) {
        // Above T_c, dp/drho > 0 on the whole range (critical_point.h).
        return root(0, kMaxDensity, std::fmin(p / T, kMaxDensity), Phase::Supercritical);
    }
    if (solver == Solver::Tables) {
        if (auto r = FromTable(eq, T, p, c)) return *r;
    }
    // The state Saturation() gives, so that its p_sat reads back as saturated.
    const SaturationState sat = Saturation(eq, T, solver);
    // p_sat is known to the rounding that its check allows, no closer.
    if (std::fabs(p - sat.p) <= EquilibriumTolerances(eq, T, sat.rhoLiq, sat.rhoVap).p) {
        return {sat.rhoLiq, Phase::Saturated, sat.rhoVap};
    }
    const detail::Branches b = detail::BranchesOrThrow(eq, T, c);
    if (p > sat.p) return root(b.spin.rhoLiq, b.liquidEnd, sat.rhoLiq, Phase::Liquid);
    return root(0, b.spin.rhoVap, std::fmin(sat.rhoVap, p / T), Phase::Vapour);
}

}  // namespace fdravel::phase
