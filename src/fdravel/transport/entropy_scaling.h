// This program's correlation of the transport properties of the Lennard-Jones
// fluid by entropy scaling, one per potential, from the dilute gas to the
// dense liquid.
//
// With s = -s_r the residual entropy per particle of an equation of state
// (its own, for any equation of the registry; the equation's potential picks
// the coefficients: entropy_scaling_coefficients.h) and Y one of eta*,
// lambda*, rho* D*:
//
//   Y = Y0(T*) (rho* b / s)^(2/3) exp(G(s, T*)),   b = B2 + T* dB2/dT*,
//
// Y0 the dilute gas of the first Chapman-Enskog approximation (dilute_gas.h)
// and G the fitted exponent (entropy_scaling_coefficients.h). In macroscopic
// Rosenfeld units (eta+ = eta* rho*^(-2/3) T*^(-1/2), lambda+ likewise,
// D+ = D* rho*^(1/3) T*^(-1/2)) this is Y+ = Y0 T*^(-1/2) (b/s)^(2/3) exp(G):
// the second virial coefficient bridges the entropy to the density of the gas
// (s = rho* b + O(rho*^2)), so that Y reaches the dilute gas exactly as
// rho* -> 0, where it is Y0. G is smooth in s and carries a temperature term
// on its low orders in s. At rho* = 0, D has no value (rho D does); far
// outside every range, where exp(G) overflows or underflows, no property has.
//
// in_range: the state lies within the fitted states: Tmin <= T* <= Tmax and
// s <= sMax of the coefficients (the full potential: 0.85 <= T* <= 10; the
// truncated one: 0.70 <= T* <= 10), the dilute gas below them included. The
// standing of the state (metastable, unstable, solid) is the caller's to
// decide (phase/standing.h); the correlation is a fluid's.
//
// Cost: two evaluations of the equation (alpha_r and its derivatives at the
// state, and at rho* = 0 for B2 and dB2/dT*).
#pragma once

#include "fdravel/eos/models/model_info.h"
#include "fdravel/eos/registry.h"
#include "fdravel/transport/entropy_scaling_coefficients.h"
#include "fdravel/transport/transport_properties.h"

namespace fdravel::transport {

// The coefficients of a potential's correlation.
const EntropyScalingCoefficients& EntropyScalingCoefficientsOf(models::Potential potential);

// What the correlation reads from an equation of state at (T*, rho*): s =
// -s_r and b = B2 + T* dB2/dT*.
struct EntropyScalingState {
    double s;
    double b;
};
EntropyScalingState EntropyScalingStateOf(const eos::Equation& eq, double T, double rho);

// The correlation at one state of eq. Refuses T* <= 0, rho* < 0 and numbers
// that are not finite (fdravel::InputError, as ljstate props refuses them);
// eos::EvaluationError where the equation has no finite value there.
TransportProperties EntropyScalingTransport(const eos::Equation& eq, double T, double rho);

// The same from the state's s and b (for tests and tools that already have
// them): the formula above and nothing else.
TransportProperties EntropyScalingTransport(models::Potential potential, double T, double rho,
                                            const EntropyScalingState& state);

}  // namespace fdravel::transport
