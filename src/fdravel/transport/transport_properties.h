// The transport properties of the Lennard-Jones fluid at one state, in reduced
// units: eta* = eta sigma^2 / sqrt(m epsilon), lambda* = lambda sigma^2 / k
// sqrt(m / epsilon), D* = D / sigma sqrt(m / epsilon). A property that a
// model does not give, or that has no finite value at the state, is absent;
// no member is ever NaN or infinite.
#pragma once

#include <optional>

namespace fdravel::transport {

struct TransportProperties {
    std::optional<double> eta;     // shear viscosity
    std::optional<double> lambda;  // thermal conductivity
    std::optional<double> D;       // self-diffusion coefficient: absent at rho* = 0
    std::optional<double> rhoD;    // rho* D*, finite at rho* = 0 (the dilute gas)
    // Whether the state lies inside the range the model was fitted on (its
    // own statement: see each model).
    bool inRange = false;
    // Whether the state lies near the critical point (near_critical.h), where
    // lambda lacks the critical enhancement.
    bool nearCritical = false;
};

}  // namespace fdravel::transport
