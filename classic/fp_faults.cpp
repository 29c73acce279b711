#include "classic/fp_faults.h"

#include <cmath>

#include "classic/faults.h"

namespace fp {

void ThrowFault(int faults) {
    ClearAllFlags();
    ::ThrowFault(KindOfFaults(faults));
}

double RequireFinite(double value) {
    if (std::isnan(value)) ::ThrowFault(FaultKind::kInvalidOperation);
    if (std::isinf(value)) ::ThrowFault(FaultKind::kOverflow);
    return value;
}

}  // namespace fp
