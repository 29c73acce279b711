// The shear viscosity and thermal conductivity of the Lennard-Jones fluid
// truncated and shifted at 2.5 sigma by the correlations of M. P.
// Lautenschläger and H. Hasse, Fluid Phase Equilib. 482, 38 (2019), fitted to
// their non-equilibrium molecular dynamics (data/transport/
// ljts_lautenschlaeger2019.csv):
//
//   eta* = b rho* exp(c rho* + (d rho*^4 - rho*) / T*)
//          + e0 + e1 T* + e2 rho* + e3 rho*^2 + e4 rho* / T*,
//   lambda* = sum_{i=0..4} sum_{j=0..4-i} l_ij T*^i rho*^j.
//
// The coefficients are those of the paper, as carried by public code that
// evaluates them (checked here against the paper's table: 1.8 % (eta) and
// 2.4 % (lambda) on average).
//
// in_range: within the range of that data only, 0.70 <= T* <= 10 and
// 0.20 <= rho* <= 1.2; the forms have no dilute-gas limit, and below
// rho* = 0.2 they are not fitted to anything.
#pragma once

#include "fdravel/transport/transport_properties.h"

namespace fdravel::transport {

double Lautenschlaeger2019Viscosity(double T, double rho);
double Lautenschlaeger2019ThermalConductivity(double T, double rho);

inline constexpr double kLautenschlaeger2019Tmin = 0.70;
inline constexpr double kLautenschlaeger2019Tmax = 10.0;
inline constexpr double kLautenschlaeger2019RhoMin = 0.20;
inline constexpr double kLautenschlaeger2019RhoMax = 1.2;

// eta and lambda (no D) with in_range and the near-critical flag of the
// truncated potential; refuses T* <= 0, rho* < 0 and numbers that are not
// finite (fdravel::InputError).
TransportProperties Lautenschlaeger2019Transport(double T, double rho);

}  // namespace fdravel::transport
