#include "fdravel/common/fluid_state_checks.h"

#include "fdravel/common/escape_text.h"

#include <cmath>

namespace fdravel {

std::string Quoted(std::string_view text) { return EscapeForMessage(text); }

void RequirePositiveTemperature(double T, std::string_view text) {
    if (!std::isfinite(T)) throw InputError("T* = " + Quoted(text) + " is not finite");
    if (T <= 0) throw InputError("T* = " + Quoted(text) + " is not positive");
}

void RequireFluidState(double T, std::string_view textT, double rho, std::string_view textRho) {
    RequirePositiveTemperature(T, textT);
    RequireFluidDensity(rho, textRho);
}

void RequireFluidDensity(double rho, std::string_view text) {
    if (!std::isfinite(rho)) throw InputError("ρ* = " + Quoted(text) + " is not finite");
    if (rho < 0) throw InputError("ρ* = " + Quoted(text) + " is negative");
}

void RequirePositivePressure(double p, std::string_view text) {
    if (!std::isfinite(p)) throw InputError("p* = " + Quoted(text) + " is not finite");
    if (p <= 0) throw InputError("p* = " + Quoted(text) + " is not positive");
}

bool IsFluidState(double T, double rho) { return std::isfinite(T) && T > 0 && std::isfinite(rho) && rho >= 0; }

}  // namespace fdravel
