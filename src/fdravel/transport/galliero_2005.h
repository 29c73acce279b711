// The shear viscosity of the full Lennard-Jones fluid by the correlation of
// G. Galliero, C. Boned and A. Baylaucq, "Molecular dynamics study of the
// Lennard-Jones fluid viscosity: application to real fluids", Ind. Eng. Chem.
// Res. 44, 6963 (2005):
//
//   eta* = eta0*(T*) + b1 (e^(b2 rho*) - 1) + b3 (e^(b4 rho*) - 1)
//                    + (b5 / T*^2) (e^(b6 rho*) - 1),
//   eta0* = (5/16) sqrt(T*/pi) / Omega(2,2)*(T*),
//
// with Omega(2,2)* of Neufeld, Janzen and Aziz, J. Chem. Phys. 57, 1100
// (1972). The coefficients are those the paper gives, as carried by public
// code that evaluates it (checked here against the paper's simulations,
// data/transport/lj_eta_galliero2005.csv, within 1.4 % on average).
//
// in_range: the range of the paper's own simulations as shipped (that file):
// 0.6 <= T* <= 4 and rho* <= 1.0; the dilute gas below them included (eta0*
// is its limit). The paper's own statement of its range was not available.
#pragma once

#include "fdravel/transport/transport_properties.h"

namespace fdravel::transport {

// Omega(2,2)* = A T*^-B + C e^(-D T*) + E e^(-F T*) (Neufeld et al. 1972).
double NeufeldOmega22(double T);

// eta* alone, for T* > 0 and rho* >= 0.
double Galliero2005Viscosity(double T, double rho);

inline constexpr double kGalliero2005Tmin = 0.6;
inline constexpr double kGalliero2005Tmax = 4.0;
inline constexpr double kGalliero2005RhoMax = 1.0;

// eta (and nothing else) with in_range and the near-critical flag of the full
// potential; refuses T* <= 0, rho* < 0 and numbers that are not finite
// (fdravel::InputError).
TransportProperties Galliero2005Transport(double T, double rho);

}  // namespace fdravel::transport
