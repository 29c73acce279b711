#include "python/state_arguments.h"

#include "fdravel/common/fluid_state_checks.h"
#include "fdravel/units/si_input.h"

namespace fdravel_py {

double ReducedTemperature(double T, const std::string& text, const OptionalParameters& si) {
    if (!si) {
        fdravel::RequirePositiveTemperature(T, text);
        return T;
    }
    fdravel::units::RequirePositiveKelvin(T, text);
    return fdravel::units::ReducedInput(fdravel::units::Dimension::kTemperature, T, text, *si);
}

double ReducedPressure(double p, const std::string& text, const OptionalParameters& si) {
    if (!si) {
        fdravel::RequirePositivePressure(p, text);
        return p;
    }
    fdravel::units::RequirePositiveMegapascal(p, text);
    return fdravel::units::ReducedInput(fdravel::units::Dimension::kPressure, p, text, *si);
}

double ReducedDensity(double rho, const std::string& text, const OptionalParameters& si) {
    if (!si) {
        fdravel::RequireFluidDensity(rho, text);
        return rho;
    }
    fdravel::units::RequireMolarDensity(rho, text);
    return fdravel::units::ReducedInput(fdravel::units::Dimension::kMolarDensity, rho, text, *si);
}

}  // namespace fdravel_py
