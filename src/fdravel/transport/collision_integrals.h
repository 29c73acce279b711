// Classical collision integrals of a spherical pair potential, computed from
// the dynamics of a single collision: the deflection angle chi(b, E), the
// transport cross-sections Q^(l)(E) and their thermal averages
// Omega^(l,s)*(T*) (Hirschfelder, Curtiss and Bird, Molecular Theory of Gases
// and Liquids, Wiley 1954, ch. 8).
//
// Reduced units throughout: energies in epsilon (E is the relative kinetic
// energy mu g^2 / 2 far from the collision, T* = kT/epsilon), lengths in sigma.
// Every cross-section and collision integral is reduced by its value for hard
// spheres of unit diameter, so that both are 1 for such spheres:
//   Q^(l)* = Q^(l) / (pi [1 - (1 + (-1)^l) / (2 (l + 1))]),
//   Omega^(l,s)*(T) = [(s + 1)! T^(s+2)]^-1 int_0^inf exp(-E/T) E^(s+1) Q^(l)*(E) dE.
//
// The potentials covered have a repulsive core (u -> infinity as r -> 0),
// vanish at large r (or beyond a cut-off, where u may leave a kink), and give
// at most one orbiting barrier: G(r) = u + r u'/2, the energy at which a
// circular orbit of radius r exists, rises to one maximum and falls beyond it.
// The Lennard-Jones potentials, full and truncated, are of this kind.
#pragma once

#include <vector>

#include "fdravel/transport/pair_potential.h"

namespace fdravel::transport {

// The deflection angle chi (radians, pi for a head-on collision, negative
// where the attraction dominates) of a collision at relative kinetic energy
// E > 0 with impact parameter b >= 0. Throws std::invalid_argument for
// energies or impact parameters out of range, and std::domain_error at the
// impact parameter of an orbiting collision, where chi has no finite value.
double DeflectionAngle(const PairPotential& potential, double energy, double impactParameter);

// Q^(1)* and Q^(2)* at relative kinetic energy E > 0.
struct CrossSections {
    double q1, q2;
};
CrossSections ReducedCrossSections(const PairPotential& potential, double energy);

// The energies where the collision dynamics change character: below
// orbitingEnergy (the maximum of G) two particles can orbit each other; below
// cutoffBarrierEnergy (G just inside a cut-off, when positive) the cut-off
// itself holds them apart. Cross-sections are smooth in E between these, not
// across them. Zero where the potential has no such energy.
struct CollisionThresholds {
    double orbitingEnergy;
    double cutoffBarrierEnergy;
};
CollisionThresholds Thresholds(const PairPotential& potential);

// The cross-sections at the nodes of a composite Gauss-Legendre rule in ln E
// whose panels end at the thresholds, fine enough that the thermal average of
// any temperature in [minTemperature, maxTemperature] needs no other energy.
struct CrossSectionSamples {
    double minTemperature, maxTemperature;
    std::vector<double> energy;
    std::vector<double> weight;  // of the rule in ln E
    std::vector<double> q1, q2;
};
struct SamplingOptions {
    double minTemperature = 0.1;
    double maxTemperature = 1000;
    double panelWidth = 0.5;  // in ln E
    int panelOrder = 10;      // Gauss-Legendre nodes per panel
};
CrossSectionSamples SampleCrossSections(const PairPotential& potential, const SamplingOptions& options = {});

// Omega^(l,s)*(T) for l = 1 or 2 and 1 <= s <= 6, from the samples; throws
// std::invalid_argument for other orders and std::out_of_range outside the
// samples' temperatures.
double ReducedCollisionIntegral(const CrossSectionSamples& samples, int l, int s, double temperature);

struct CollisionIntegrals {
    double omega11, omega22;
};
CollisionIntegrals ReducedCollisionIntegrals(const CrossSectionSamples& samples, double temperature);

}  // namespace fdravel::transport
