// The saturation state at a given pressure: the temperature at which the
// equation's vapour pressure is p*, with its coexisting densities, for any
// equation of the registry.
#pragma once

#include "fdravel/eos/equation_fwd.h"
#include "fdravel/phase/phase_errors.h"
#include "fdravel/phase/saturation.h"
#include "fdravel/phase/solver.h"

namespace fdravel::phase {

// A pressure the coexistence curve does not reach: at or above the critical
// pressure, or below the vapour pressure at the lowest temperature the
// equation's table or coexistence curve covers. Message: "<eos>: p* = ... is
// at or above the critical pressure p_c = ..." or "<eos>: p* = ... is below
// the vapour pressure ... at T* = ..., the lowest saturation temperature of
// the equation".
class PressureOffCurve : public PhaseError {
public:
    PressureOffCurve(std::string_view eos, double p, double bound, double T, bool above);
    std::string eos;
    double p, bound, T;
    bool above;
};

// The saturation state whose vapour pressure is p: T with p_sat(T) = p to a
// few units in the last place of p (Newton's method on ln p* against 1/T*,
// whose slope is Clapeyron's -Delta h_vap / (Delta v p*), kept inside a
// bracket). Throws InvalidState for p <= 0 or not finite, PressureOffCurve
// where the curve does not reach p.
SaturationState SaturationAtPressure(const eos::Equation& eq, double p, Solver solver = Solver::Tables);

}  // namespace fdravel::phase
