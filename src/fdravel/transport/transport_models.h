// The transport models, by short name: this program's entropy-scaling
// correlation (both potentials, any equation of the registry) and the
// published correlations beside it, each for one potential.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "fdravel/common/error.h"
#include "fdravel/eos/models/model_info.h"
#include "fdravel/eos/registry.h"
#include "fdravel/transport/transport_properties.h"

namespace fdravel::transport {

struct TransportModel {
    std::string_view name;      // short name: "entropy-scaling"
    std::string_view fullName;  // "Galliero et al. (2005)"
    std::string_view citation;  // authors, journal, volume, page, year
    std::string_view range;     // the range it answers in_range by, in words
    // The potential it describes; none for a model of both (the equation's
    // potential then picks its coefficients).
    std::optional<models::Potential> potential;
    bool eta, lambda, D;  // the properties it gives
    // The model at one state of eq; use ComputeTransport, which checks the
    // potential first.
    TransportProperties (*compute)(const eos::Equation& eq, double T, double rho);
};

// Every model; the first is the default.
std::span<const TransportModel> TransportModels();

// The model of that short name, or nullptr.
const TransportModel* FindTransportModel(std::string_view name);

// The short names in order, joined by ", ".
std::string TransportModelNames();

// A model asked for an equation of another potential. Message: "model
// 'galliero2005' is for the full Lennard-Jones potential, not for the
// equation ljts (Lennard-Jones truncated and shifted at 2.5 sigma)".
class ModelPotentialMismatch : public Error {
public:
    ModelPotentialMismatch(const TransportModel& model, const eos::Equation& eq);
};

// The model at one state; eq supplies the potential (and, for the entropy
// scaling, the residual entropy). Refuses T* <= 0, rho* < 0 and numbers
// that are not finite (fdravel::InputError), a model of another potential
// (ModelPotentialMismatch).
TransportProperties ComputeTransport(const TransportModel& model, const eos::Equation& eq, double T, double rho);

}  // namespace fdravel::transport
