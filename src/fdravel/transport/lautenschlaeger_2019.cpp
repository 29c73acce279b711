#include "fdravel/transport/lautenschlaeger_2019.h"

#include <array>
#include <cmath>

#include "fdravel/common/fluid_state_checks.h"
#include "fdravel/common/number_text.h"
#include "fdravel/transport/near_critical.h"

namespace fdravel::transport {
namespace {

// The viscosity: b, c, d of the exponential part, then e0 .. e4.
constexpr std::array<double, 3> kViscosityExponential = {0.5736, 1.38, 2.438};
constexpr std::array<double, 5> kViscosityPolynomial = {0.1786, 0.06529, -1.158, 1.347, 0.3194};

// The thermal conductivity: l_ij, row i (power of T*), column j (power of
// rho*), i + j <= 4.
constexpr std::array<std::array<double, 5>, 5> kThermalConductivity = {{
    {-0.08633, 4.377, -14.25, 25.49, -5.527},
    {0.5723, 0.6753, 0.7847, -0.03917, 0},
    {-0.127, -0.1697, -0.04694, 0, 0},
    {0.02022, 0.01147, 0, 0, 0},
    {-0.001088, 0, 0, 0, 0},
}};

}  // namespace

double Lautenschlaeger2019Viscosity(double T, double rho) {
    const auto& x = kViscosityExponential;
    const auto& e = kViscosityPolynomial;
    const double rho4 = rho * rho * rho * rho;
    return x[0] * rho * std::exp(x[1] * rho + (x[2] * rho4 - rho) / T) + e[0] + e[1] * T + e[2] * rho +
           e[3] * rho * rho + e[4] * rho / T;
}

double Lautenschlaeger2019ThermalConductivity(double T, double rho) {
    double sum = 0;
    double Ti = 1;
    for (std::size_t i = 0; i < kThermalConductivity.size(); ++i) {
        double rhoj = 1;
        for (std::size_t j = 0; i + j < kThermalConductivity.size(); ++j) {
            sum += kThermalConductivity[i][j] * Ti * rhoj;
            rhoj *= rho;
        }
        Ti *= T;
    }
    return sum;
}

TransportProperties Lautenschlaeger2019Transport(double T, double rho) {
    RequireFluidState(T, ShortestText(T), rho, ShortestText(rho));
    TransportProperties out;
    const double eta = Lautenschlaeger2019Viscosity(T, rho);
    const double lambda = Lautenschlaeger2019ThermalConductivity(T, rho);
    // A value that is not a positive number is no value: the polynomials leave
    // their data far outside it.
    if (std::isfinite(eta) && eta > 0) out.eta = eta;
    if (std::isfinite(lambda) && lambda > 0) out.lambda = lambda;
    out.inRange = T >= kLautenschlaeger2019Tmin && T <= kLautenschlaeger2019Tmax &&
                  rho >= kLautenschlaeger2019RhoMin && rho <= kLautenschlaeger2019RhoMax;
    out.nearCritical = NearCritical(models::Potential::kTruncatedShifted2_5, T, rho);
    return out;
}

}  // namespace fdravel::transport
