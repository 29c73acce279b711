// A transport model at one state of an equation of state together with the
// state's standing (phase/standing.h): what a row of transport values is
// shown with. The model's values are withheld where the equation's
// homogeneous fluid is unstable (between its spinodals no fluid exists to
// carry them); every other state keeps them, metastable ones included.
#pragma once

#include <optional>
#include <string>

#include "fdravel/phase/standing.h"
#include "fdravel/transport/transport_models.h"
#include "fdravel/transport/transport_properties.h"

namespace fdravel::transport {

struct TransportAtState {
    double T = 0, rho = 0;
    // The model's values; none at all at an unstable state.
    TransportProperties values;
    // The standing; none where the equation cannot classify the state (no
    // vapour-liquid equilibrium at T*), and then why, in the equation's words.
    std::optional<phase::Standing> standing;
    std::string unclassified;
    bool equationInRange = false;  // inside the range the equation's authors state
    bool inRange = false;          // inside both that range and the model's

    bool unstable() const { return standing && standing->stability == phase::Stability::kUnstable; }
    bool stable() const { return standing && standing->stability == phase::Stability::kStable; }
};

// The model at (T*, rho*) of standing.equation(). Throws what
// ComputeTransport throws (a refused state, a model of another potential)
// and eos::EvaluationError where the equation has no finite value there.
TransportAtState TransportWithStanding(const TransportModel& model, phase::StandingEvaluator& standing, double T,
                                       double rho);

}  // namespace fdravel::transport
