#include "fdravel/transport/galliero_2005.h"

#include <array>
#include <cmath>
#include <numbers>

#include "fdravel/common/fluid_state_checks.h"
#include "fdravel/common/number_text.h"
#include "fdravel/transport/near_critical.h"

namespace fdravel::transport {
namespace {

// Neufeld, Janzen and Aziz (1972), Omega(2,2)*: A, B, C, D, E, F.
constexpr std::array<double, 6> kNeufeldOmega22 = {1.16145, 0.14874, 0.52487, 0.77320, 2.16178, 2.43787};

// Galliero, Boned and Baylaucq (2005), the excess viscosity: b1 .. b6.
constexpr std::array<double, 6> kGalliero2005B = {0.062692, 4.095577, -8.743269e-6, 11.12492, 2.542477e-6, 14.863984};

}  // namespace

double NeufeldOmega22(double T) {
    const auto& n = kNeufeldOmega22;
    return n[0] * std::pow(T, -n[1]) + n[2] * std::exp(-n[3] * T) + n[4] * std::exp(-n[5] * T);
}

double Galliero2005Viscosity(double T, double rho) {
    const auto& b = kGalliero2005B;
    const double dilute = 5.0 / 16.0 * std::sqrt(T / std::numbers::pi) / NeufeldOmega22(T);
    return dilute + b[0] * std::expm1(b[1] * rho) + b[2] * std::expm1(b[3] * rho) +
           b[4] / (T * T) * std::expm1(b[5] * rho);
}

TransportProperties Galliero2005Transport(double T, double rho) {
    RequireFluidState(T, ShortestText(T), rho, ShortestText(rho));
    TransportProperties out;
    const double eta = Galliero2005Viscosity(T, rho);
    if (std::isfinite(eta) && eta > 0) out.eta = eta;
    out.inRange = T >= kGalliero2005Tmin && T <= kGalliero2005Tmax && rho <= kGalliero2005RhoMax;
    out.nearCritical = NearCritical(models::Potential::kFull, T, rho);
    return out;
}

}  // namespace fdravel::transport
