#include "fdravel/transport/pair_potential.h"

#include <cmath>
#include <stdexcept>

namespace fdravel::transport {
namespace {

double LennardJones(double r) {
    const double s6 = 1 / (r * r * r * r * r * r);
    return 4 * s6 * (s6 - 1);
}

double LennardJonesDerivative(double r) {
    const double s6 = 1 / (r * r * r * r * r * r);
    return 24 * s6 * (1 - 2 * s6) / r;
}

}  // namespace

PairPotential FullLennardJones() {
    return {LennardJones, LennardJonesDerivative};
}

PairPotential TruncatedShiftedLennardJones(double cutoff) {
    if (!(cutoff > 1 && std::isfinite(cutoff)))
        throw std::invalid_argument("the cut-off radius of the truncated Lennard-Jones potential must be a finite number above 1");
    const double shift = LennardJones(cutoff);
    return {[cutoff, shift](double r) { return r < cutoff ? LennardJones(r) - shift : 0.0; },
            [cutoff](double r) { return r <= cutoff ? LennardJonesDerivative(r) : 0.0; },
            cutoff};
}

PairPotential InversePower(double n) {
    if (!(n >= 2 && std::isfinite(n)))
        throw std::invalid_argument("the exponent of an inverse-power potential must be a finite number of at least 2");
    return {[n](double r) { return std::pow(r, -n); },
            [n](double r) { return -n * std::pow(r, -n - 1); }};
}

}  // namespace fdravel::transport
