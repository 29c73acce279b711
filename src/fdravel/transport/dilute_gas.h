// The dilute gas in the first approximation of the Chapman-Enskog theory
// (Hirschfelder, Curtiss and Bird, Molecular Theory of Gases and Liquids,
// Wiley 1954, ch. 8), in reduced units:
//   eta0*    = (5/16)  sqrt(T*/pi) / Omega^(2,2)*(T*),
//   lambda0* = (75/64) sqrt(T*/pi) / Omega^(2,2)*(T*),
//   (rho D)0* = (3/8)  sqrt(T*/pi) / Omega^(1,1)*(T*),
// with eta* = eta sigma^2 / sqrt(m epsilon), lambda* = lambda sigma^2 / k
// sqrt(m / epsilon), D* = D / sigma sqrt(m / epsilon). The density times the
// self-diffusion coefficient has a dilute limit; D itself has none.
//
// The collision integrals of the full potential are Kim and Monroe's fit
// (kim_monroe_2014.h) over its range 0.3 <= T* <= 400 and the compiled table
// of the numerical integrals beyond it; those of the truncated and shifted
// potential come from its table. Both tables cover 0.1 <= T* <= 1000.
#pragma once

#include "fdravel/eos/models/model_info.h"
#include "fdravel/transport/collision_integrals.h"

namespace fdravel::transport {

struct DiluteGasTransport {
    double viscosity;            // eta0*
    double thermalConductivity;  // lambda0*
    double densitySelfDiffusion;  // (rho D)0*
};

// Omega^(1,1)* and Omega^(2,2)* of the potential as the dilute gas uses them.
// Throws fdravel::InputError for a temperature that is not a positive finite
// number or lies outside the tables.
CollisionIntegrals DiluteGasCollisionIntegrals(models::Potential potential, double temperature);

DiluteGasTransport DiluteGas(models::Potential potential, double temperature);

}  // namespace fdravel::transport
