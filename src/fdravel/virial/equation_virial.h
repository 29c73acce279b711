// The virial coefficients an equation of state implies: its alpha_r at
// rho* -> 0 expanded as
//
//   alpha_r = B2 rho + B3 rho^2 / 2 + B4 rho^3 / 3 + ...,
//
// so that Z = 1 + B2 rho + B3 rho^2 + B4 rho^3 + .... Every equation of the
// registry evaluates at rho* = 0 itself (no term of any of them is singular
// there), so the coefficients are the rho*-series of the registry at exactly
// zero density: c_1, 2 c_2 and 3 c_3 of alphaRRho, and dB2/dT* the mixed
// derivative of alphaRJet. In sigma^3, sigma^6, sigma^9.
#pragma once

#include "fdravel/eos/registry.h"
#include "fdravel/virial/exact_virial.h"

namespace fdravel::virial {

struct VirialCoefficients {
    double B2, B3, B4;
};

// B2, B3 and B4 of eq at T* > 0 (not necessarily finite: an equation may
// overflow where it was never meant to be used; the caller checks).
VirialCoefficients EquationVirial(const eos::Equation& eq, double T);

// B2 and dB2/dT* of eq.
ExactSecondVirial EquationSecondVirial(const eos::Equation& eq, double T);

// The zero-density ends of the characteristic curves from eq's own B2, as
// ExactLandmarks defines them, over the same temperatures
// kExactLowestTemperature..kExactHighestTemperature; a temperature where eq's
// B2 is not finite counts as no change of sign.
VirialLandmarks EquationLandmarks(const eos::Equation& eq);

// The pair potential eq describes.
Potential PotentialOf(const eos::Equation& eq);

}  // namespace fdravel::virial
