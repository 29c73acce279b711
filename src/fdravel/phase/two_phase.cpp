#include "fdravel/phase/two_phase.h"

#include <cmath>

#include "fdravel/common/number_text.h"
#include "fdravel/eos/properties.h"

namespace fdravel::phase {

TwoPhaseState LeverRule(const eos::Equation& eq, const SaturationState& sat, double rho) {
    if (!(rho >= sat.rhoVap && rho <= sat.rhoLiq)) {
        throw InvalidState("rho* = " + ShortestText(rho) + " is outside the two-phase region at T* = " + ShortestText(sat.T));
    }
    const double T = sat.T;
    const eos::Properties vap = eos::ComputePropertiesExceptB2(eq, T, sat.rhoVap);
    const eos::Properties liq = eos::ComputePropertiesExceptB2(eq, T, sat.rhoLiq);
    TwoPhaseState s{};
    s.liquidFraction = (1 / sat.rhoVap - 1 / rho) / (1 / sat.rhoVap - 1 / sat.rhoLiq);
    const double xl = s.liquidFraction, xv = 1 - xl;
    const double mixing = xl * std::log(sat.rhoLiq / rho) + xv * std::log(sat.rhoVap / rho);
    s.p = sat.p;
    s.Z = sat.p / (rho * T);
    s.u_r = xl * liq.u_r + xv * vap.u_r;
    s.h = xl * liq.h + xv * vap.h;
    s.a_r = xl * liq.a_r + xv * vap.a_r + mixing;
    s.s_r = xl * liq.s_r + xv * vap.s_r - mixing;
    s.mu_r = liq.mu_r + T * std::log(sat.rhoLiq / rho);
    return s;
}

}  // namespace fdravel::phase
