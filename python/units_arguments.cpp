#include "python/units_arguments.h"

#include <pybind11/pybind11.h>

namespace py = pybind11;

namespace fdravel_py {

std::optional<fdravel::units::FluidParameters> UnitsOf(const Arguments& arguments) {
    const std::optional<std::string> substance = arguments.Text("substance");
    const std::optional<double> epsilon = arguments.Real("epsilon_k"), sigma = arguments.Real("sigma"),
                                mass = arguments.Real("molar_mass");
    const int given = int(epsilon.has_value()) + int(sigma.has_value()) + int(mass.has_value());
    if (substance) {
        if (given > 0) throw py::value_error("substance= and epsilon_k=, sigma=, molar_mass= exclude each other");
        return fdravel::units::FluidParameters::OfSubstance(*substance);
    }
    if (given == 0) return std::nullopt;
    if (given < 3) throw py::value_error("epsilon_k=, sigma= and molar_mass= go together: give all three");
    return fdravel::units::FluidParameters::Given({*epsilon, *sigma, *mass});
}

std::optional<fdravel::units::LennardJonesParameters> ParametersFor(
    const std::optional<fdravel::units::FluidParameters>& units, fdravel::models::Potential potential) {
    if (!units) return std::nullopt;
    return units->For(potential);
}

std::optional<fdravel::units::LennardJonesParameters> ParametersFor(
    const std::optional<fdravel::units::FluidParameters>& units, const fdravel::eos::Equation& eq) {
    return ParametersFor(units, eq.info.potential);
}

}  // namespace fdravel_py
