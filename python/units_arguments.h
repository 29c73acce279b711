// The keyword arguments that choose SI units (call_arguments.h's
// UnitParameters): substance="argon", or epsilon_k, sigma and molar_mass
// together. The conversions are the library's (fdravel/units/).
#pragma once

#include <optional>

#include "fdravel/eos/registry.h"
#include "fdravel/units/fluid_parameters.h"
#include "fdravel/units/si_units.h"
#include "python/call_arguments.h"

namespace fdravel_py {

// Nothing for reduced units. ValueError for substance= with any of the
// three, for only some of the three, an unknown substance or a parameter
// that is not a finite positive number.
std::optional<fdravel::units::FluidParameters> UnitsOf(const Arguments& arguments);

// The parameters for eq's potential, or nothing in reduced units;
// ValueError where the substance has no set for it.
std::optional<fdravel::units::LennardJonesParameters> ParametersFor(
    const std::optional<fdravel::units::FluidParameters>& units, const fdravel::eos::Equation& eq);
std::optional<fdravel::units::LennardJonesParameters> ParametersFor(
    const std::optional<fdravel::units::FluidParameters>& units, fdravel::models::Potential potential);

// A reduced value in the output units.
inline double Out(fdravel::units::Dimension d, double reduced,
                  const std::optional<fdravel::units::LennardJonesParameters>& p) {
    return p ? fdravel::units::ToSi(d, reduced, *p) : reduced;
}

}  // namespace fdravel_py
