// A spherical pair potential in reduced units: u(r)/epsilon at r/sigma, with
// its derivative, and the distance beyond which it vanishes exactly.
#pragma once

#include <functional>
#include <limits>

namespace fdravel::transport {

struct PairPotential {
    std::function<double(double)> energy;      // u(r)
    std::function<double(double)> derivative;  // du/dr, the left limit at the cut-off
    // u(r) = 0 exactly for r >= cutoff; infinity for a potential of
    // unbounded range (which must then vanish as r grows).
    double cutoff = std::numeric_limits<double>::infinity();
};

// u = 4 (r^-12 - r^-6).
PairPotential FullLennardJones();

// u = 4 (r^-12 - r^-6) - 4 (rc^-12 - rc^-6) for r < rc, 0 beyond: continuous
// in u, its force jumps at rc. Simulations of the truncated fluid use rc = 2.5.
PairPotential TruncatedShiftedLennardJones(double cutoff = 2.5);

// u = r^-n: purely repulsive, the limit of hard spheres of unit diameter as n
// grows, with collision integrals that scale exactly as T^(-2/n).
PairPotential InversePower(double n);

}  // namespace fdravel::transport
