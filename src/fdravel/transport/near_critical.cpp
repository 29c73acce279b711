#include "fdravel/transport/near_critical.h"

#include <cmath>

namespace fdravel::transport {

CriticalPointOfPotential SimulatedCriticalPoint(models::Potential potential) {
    switch (potential) {
        case models::Potential::kFull:
            return {1.3120, 0.316};
        case models::Potential::kTruncatedShifted2_5:
            return {1.0779, 0.3190};
    }
    return {1.3120, 0.316};  // unreachable: every enumerator is handled
}

bool NearCritical(models::Potential potential, double T, double rho) {
    const CriticalPointOfPotential c = SimulatedCriticalPoint(potential);
    return std::fabs(T / c.T - 1) < kNearCriticalTemperatureBand &&
           std::fabs(rho / c.rho - 1) < kNearCriticalDensityBand;
}

}  // namespace fdravel::transport
