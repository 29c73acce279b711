#include "fdravel/phase/branch_density.h"

#include "fdravel/phase/bracketed_newton.h"
#include "fdravel/eos/properties.h"

namespace fdravel::phase::detail {

double DensityOnBranch(const eos::Equation& eq, double T, double p, double lo, double hi, double guess) {
    return BracketedNewton(
        [&](double rho) {
            const eos::IsothermPoint q = eos::AlongIsotherm(eq, T, rho);
            return ValueAndSlope{q.p - p, q.dpdrho};
        },
        lo, hi, guess);
}

}  // namespace fdravel::phase::detail
