#include "fdravel/phase/equilibrium_tolerance.h"

#include <cmath>

#include "fdravel/eos/autodiff/rounded.h"

namespace fdravel::phase {
namespace {

// The distance from rho to the next larger double: the root lies within
// half of it (or of the smaller spacing below) from the nearest double.
double Spacing(double rho) { return std::nextafter(rho, INFINITY) - rho; }

}  // namespace

PhaseValues EvaluatePhase(const eos::Equation& eq, double T, double rho) {
    const eos::PropertiesWithRounding r = eos::ComputePropertiesWithRounding(eq, T, rho);
    ad::Rounded mu_r = ad::Rounded::Variable(r.values.mu_r);
    mu_r.e = r.mu_rError;
    // The operations of mu_r + T * std::log(rho).
    const ad::Rounded mu = mu_r + T * log(ad::Rounded::Variable(rho));
    return {r.values, rho, mu.v, r.pError, mu.e, 1 / (rho * r.values.kappa_T)};
}

PhaseValues EvaluatePhaseWithBounds(const eos::Equation& eq, double T, double rho, double pError, double muError) {
    const eos::Properties props = eos::ComputePropertiesExceptB2(eq, T, rho);
    // The operations of EvaluatePhase, in double.
    const double mu = props.mu_r + T * std::log(rho);
    return {props, rho, mu, pError, muError, 1 / (rho * props.kappa_T)};
}

EquilibriumTolerance ToleranceBetween(const PhaseValues& liq, const PhaseValues& vap) {
    const double stepL = 0.5 * Spacing(liq.rho) * std::fabs(liq.dpdrho);
    const double stepV = 0.5 * Spacing(vap.rho) * std::fabs(vap.dpdrho);
    return {liq.pError + vap.pError + stepL + stepV, liq.muError + vap.muError + stepL / liq.rho + stepV / vap.rho};
}

EquilibriumTolerance EquilibriumTolerances(const eos::Equation& eq, double T, double rhoLiq, double rhoVap) {
    return ToleranceBetween(EvaluatePhase(eq, T, rhoLiq), EvaluatePhase(eq, T, rhoVap));
}

}  // namespace fdravel::phase
