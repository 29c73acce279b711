#include "fp_faults.h"

#include <cfenv>
#include <cmath>

#include "errors.h"

namespace fp {

void ClearFaults() noexcept { std::feclearexcept(FE_ALL_EXCEPT); }

void RaisePendingFault() {
    const int raised = std::fetestexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID);
    if (raised == 0) return;
    ClearFaults();
    if (raised & FE_DIVBYZERO) throw EZeroDivide();
    if (raised & FE_OVERFLOW) throw EOverflow();
    throw EInvalidOp();
}

double RequireFinite(double value) {
    if (std::isnan(value)) throw EInvalidOp();
    if (std::isinf(value)) throw EOverflow();
    return value;
}

}  // namespace fp
