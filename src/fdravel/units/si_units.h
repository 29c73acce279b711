// Reduced Lennard-Jones units and SI units for a fluid of given epsilon/k,
// sigma and molar mass M: pure conversions, each the product with the SI value
// of one reduced unit.
//
//   temperature        T = T* epsilon/k                        K
//   molar density      rho = rho* / (sigma^3 N_A)              mol/L
//   pressure           p = p* epsilon / sigma^3                MPa
//   molar energy       u = u* N_A epsilon                      J/mol
//   molar heat cap.    c = c* R (c* in k per atom)             J/(mol K)
//   speed              w = w* (epsilon / m)^(1/2), m = M / N_A m/s
//   compressibility    kappa_T = kappa_T* sigma^3 / epsilon    1/MPa
//   expansivity        alpha_p = alpha_p* k / epsilon          1/K
//   Joule-Thomson      mu_JT = mu_JT* sigma^3 / k              K/MPa
//   molar volume       B2 = B2* sigma^3 N_A                    L/mol
//   viscosity          eta = eta* (m epsilon)^(1/2) / sigma^2  mPa s
//   thermal cond.      lambda = lambda* k (epsilon/m)^(1/2) / sigma^2
//                                                              W/(m K)
//   self-diffusion     D = D* sigma (epsilon / m)^(1/2)        m^2/s
//
// with the exact SI values of k and N_A (2019), epsilon = k (epsilon/k).
#pragma once

#include "fdravel/eos/properties.h"
#include "fdravel/units/substances.h"

namespace fdravel::units {

inline constexpr double kBoltzmann = 1.380649e-23;  // J/K, exact
inline constexpr double kAvogadro = 6.02214076e23;  // 1/mol, exact

enum class Dimension {
    kDimensionless,
    kTemperature,        // K
    kMolarDensity,       // mol/L
    kPressure,           // MPa
    kMolarEnergy,        // J/mol
    kMolarHeatCapacity,  // J/(mol K), also a molar entropy
    kSpeed,              // m/s
    kCompressibility,    // 1/MPa
    kExpansivity,        // 1/K
    kJouleThomson,       // K/MPa
    kMolarVolume,        // L/mol
    kViscosity,          // mPa s
    kThermalConductivity,  // W/(m K)
    kDiffusion,          // m^2/s
};

// The SI value (in the units above) of one reduced unit of that dimension;
// 1 for kDimensionless. p must have passed CheckParameters (fluid_parameters.h).
double SiPerReducedUnit(Dimension d, const LennardJonesParameters& p);

inline double ToSi(Dimension d, double reduced, const LennardJonesParameters& p) {
    return reduced * SiPerReducedUnit(d, p);
}
inline double FromSi(Dimension d, double si, const LennardJonesParameters& p) {
    return si / SiPerReducedUnit(d, p);
}

// The dimension of a member of the property set (eos::kPropertyKeys).
Dimension DimensionOf(double eos::Properties::*member);

// The whole property set in SI units, member by member.
eos::Properties PropertiesInSi(const eos::Properties& reduced, const LennardJonesParameters& p);

}  // namespace fdravel::units
