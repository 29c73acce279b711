#include "fdravel/transport/transport_at_state.h"

#include "fdravel/eos/properties.h"

namespace fdravel::transport {

TransportAtState TransportWithStanding(const TransportModel& model, phase::StandingEvaluator& standing, double T,
                                       double rho) {
    const eos::Equation& eq = standing.equation();
    TransportAtState s;
    s.T = T;
    s.rho = rho;
    try {
        s.standing = standing(T, rho);
        s.equationInRange = s.standing->inRange;
    } catch (const Error& failure) {
        // The state keeps its transport values; only its phase is unknown.
        // Where the equation itself fails, ComputeProperties says so.
        s.unclassified = failure.Message();
        const eos::Properties p = eos::ComputeProperties(eq, T, rho);
        s.equationInRange = models::InsideRange(eq.info.range, T, rho, p.p);
    }
    s.values = ComputeTransport(model, eq, T, rho);
    s.inRange = s.equationInRange && s.values.inRange;
    if (s.unstable()) {
        s.values.eta.reset();
        s.values.lambda.reset();
        s.values.D.reset();
        s.values.rhoD.reset();
    }
    return s;
}

}  // namespace fdravel::transport
