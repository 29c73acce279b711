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

#include <string_view>

#include "fdravel/common/error.h"

namespace fdravel::eos {

struct TailCorrections {
    double u, p, mu;
};

// A correction beyond the range of a double (r_c far below sigma, or a huge
// rho*), named by its key: "arithmetic overflow in p_lrc at r_c/σ = 2.5,
// ρ* = 1e+154".
class TailCorrectionOverflow : public Error {
public:
    TailCorrectionOverflow(std::string_view quantity, double rc, double rho);
};

// rc > 0 and rho >= 0, finite; the caller checks. At rho* = 0 every
// correction is 0. Throws TailCorrectionOverflow where one is not finite.
TailCorrections LongRangeCorrections(double rc, double rho);

}  // namespace fdravel::eos
