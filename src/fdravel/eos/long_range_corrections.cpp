#include "fdravel/eos/long_range_corrections.h"

#include <cmath>
#include <numbers>
#include <string>

#include "fdravel/common/number_text.h"

namespace fdravel::eos {

namespace {

std::string Describe(std::string_view quantity, double rc, double rho) {
    return "arithmetic overflow in " + std::string(quantity) + " at r_c/σ = " + ShortestText(rc) +
           ", ρ* = " + ShortestText(rho);
}

}  // namespace

TailCorrectionOverflow::TailCorrectionOverflow(std::string_view quantity, double rc, double rho)
    : Error(Describe(quantity, rc, rho)) {}

TailCorrections LongRangeCorrections(double rc, double rho) {
    if (rho == 0) return {0.0, 0.0, 0.0};
    constexpr double pi = std::numbers::pi;
    const double inv3 = 1.0 / (rc * rc * rc);
    const double inv9 = inv3 * inv3 * inv3;
    const double u = (8.0 / 3.0) * pi * rho * (inv9 / 3.0 - inv3);
    const double p = (16.0 / 3.0) * pi * rho * rho * (2.0 * inv9 / 3.0 - inv3);
    const TailCorrections c{u, p, 2.0 * u};
    // The inputs are finite: whatever is not, r_c^-9 or rho*^2 has overflowed
    // (a NaN is the difference of two such infinities).
    if (!std::isfinite(c.u)) throw TailCorrectionOverflow("u_lrc", rc, rho);
    if (!std::isfinite(c.p)) throw TailCorrectionOverflow("p_lrc", rc, rho);
    if (!std::isfinite(c.mu)) throw TailCorrectionOverflow("mu_lrc", rc, rho);
    return c;
}

}  // namespace fdravel::eos
