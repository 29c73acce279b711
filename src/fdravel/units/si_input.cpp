#include "fdravel/units/si_input.h"

#include <cmath>
#include <string>

namespace fdravel::units {
namespace {

std::string Named(Dimension d, std::string_view text) {
    switch (d) {
        case Dimension::kTemperature: return "T = " + Quoted(text) + " K";
        case Dimension::kMolarDensity: return "ρ = " + Quoted(text) + " mol/L";
        case Dimension::kPressure: return "p = " + Quoted(text) + " MPa";
        default: return Quoted(text);
    }
}

}  // namespace

void RequirePositiveKelvin(double T, std::string_view text) {
    if (!std::isfinite(T)) throw InputError(Named(Dimension::kTemperature, text) + " is not finite");
    if (T <= 0) throw InputError(Named(Dimension::kTemperature, text) + " is not positive");
}

void RequireMolarDensity(double rho, std::string_view text) {
    if (!std::isfinite(rho)) throw InputError(Named(Dimension::kMolarDensity, text) + " is not finite");
    if (rho < 0) throw InputError(Named(Dimension::kMolarDensity, text) + " is negative");
}

void RequirePositiveMegapascal(double p, std::string_view text) {
    if (!std::isfinite(p)) throw InputError(Named(Dimension::kPressure, text) + " is not finite");
    if (p <= 0) throw InputError(Named(Dimension::kPressure, text) + " is not positive");
}

double ReducedInput(Dimension d, double si, std::string_view text, const LennardJonesParameters& p) {
    const double reduced = FromSi(d, si, p);
    if (!std::isfinite(reduced) || (si != 0 && reduced == 0)) {
        throw InputError(Named(d, text) + " is beyond the range of reduced units for these parameters");
    }
    return reduced;
}

}  // namespace fdravel::units
