// The standard analytic long-range (tail) corrections per particle for a
// Lennard-Jones simulation truncated at r_c (not shifted), assuming g(r) = 1
// beyond r_c, in reduced units (M. P. Allen and D. J. Tildesley, Computer
// Simulation of Liquids, 2nd ed., Oxford University Press 2017, section 2.8):
//
//   u_lrc  = (8/3) pi rho [ (1/3) r_c^-9 - r_c^-3 ]
//   p_lrc  = (16/3) pi rho^2 [ (2/3) r_c^-9 - r_c^-3 ]
//   mu_lrc = 2 u_lrc
//
// Added to a truncated run's energy, pressure and chemical potential they
// bring it onto the full potential. They are not enough near the critical
// point, where g(r) differs from 1 far out, nor for runs whose potential is
// also shifted: those describe another fluid (the ljts and pets equations).
#pragma once

#include <numbers>

namespace fdravel::eos {

struct TailCorrections {
    double u, p, mu;
};

// rc > 0 and rho >= 0, finite; the caller checks.
inline TailCorrections LongRangeCorrections(double rc, double rho) {
    constexpr double pi = std::numbers::pi;
    const double inv3 = 1.0 / (rc * rc * rc);
    const double inv9 = inv3 * inv3 * inv3;
    const double u = (8.0 / 3.0) * pi * rho * (inv9 / 3.0 - inv3);
    const double p = (16.0 / 3.0) * pi * rho * rho * (2.0 * inv9 / 3.0 - inv3);
    return {u, p, 2.0 * u};
}

}  // namespace fdravel::eos
