// A point's temperature and density as the user gave them (reduced, or SI
// with units_arguments.h), checked with ljstate's words and turned into
// reduced units.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "fdravel/units/si_units.h"
#include "python/pointwise.h"

namespace fdravel_py {

using OptionalParameters = std::optional<fdravel::units::LennardJonesParameters>;

// T* from T* or T in K; InputError for T not finite or not positive.
double ReducedTemperature(double T, const std::string& text, const OptionalParameters& si);
// rho* from rho* or rho in mol/L; InputError for rho not finite or negative.
double ReducedDensity(double rho, const std::string& text, const OptionalParameters& si);

// p* from p* or p in MPa; InputError for p not finite or not positive.
double ReducedPressure(double p, const std::string& text, const OptionalParameters& si);
// (T*, rho*) of a point whose arguments are T and rho.
inline std::pair<double, double> ReducedState(const Point<2>& point, const OptionalParameters& si) {
    return {ReducedTemperature(point.x[0], point.texts[0], si), ReducedDensity(point.x[1], point.texts[1], si)};
}

}  // namespace fdravel_py
