#include "fp_faults.h"

#include <cmath>

#include "errors.h"

namespace fp {

void ThrowFault(int faults) {
    ClearAllFlags();
    if (faults & FE_DIVBYZERO) throw EZeroDivide();
    if (faults & FE_OVERFLOW) throw EOverflow();
    throw EInvalidOp();
}

double RequireFinite(double value) {
    if (std::isnan(value)) throw EInvalidOp();
    if (std::isinf(value)) throw EOverflow();
    return value;
}

}  // namespace fp
