// The vapour-liquid coexistence curve of an equation: saturation states from
// T* = kLowestCurveTemperature (or the lowest temperature above it where the
// equation still has both phases) up to its critical point.
#pragma once

#include <functional>
#include <vector>

#include "fdravel/phase/phase_errors.h"
#include "fdravel/eos/equation_fwd.h"
#include "fdravel/phase/saturation.h"
#include "fdravel/phase/solver.h"

namespace fdravel::phase {

inline constexpr double kLowestCurveTemperature = 0.7;

// The most rows a curve is asked for by the programs (ljstate, Python): a
// larger request is refused there, not computed.
inline constexpr int kMaxCoexistencePoints = 10000;

struct CoexistenceRow {
    SaturationState sat;
    double rhoSpinLiq;  // liquid spinodal at sat.T
    double rhoSpinVap;  // vapour spinodal at sat.T
};

// points rows (at least 2), evenly spaced in (1 - T/T_c)^(1/2), so finer
// toward T_c. The last row is the critical point itself: T_c, p_c, and
// rho_liq = rho_vap = rho_spin = rho_c, dh_vap = 0, mu = mu at the critical
// point. Throws NoCoexistence if the equation fails somewhere between the start
// and T_c (the message names the temperature), never returns a partial curve;
// InvalidState for points < 2.
// The rows come from the equation's superancillary table where it covers
// them (Solver::Tables), each checked as Saturation() checks its states.
// afterEachRow, when given, is called after every row; what it throws ends
// the calculation (a caller's way to stop a long curve).
std::vector<CoexistenceRow> CoexistenceCurve(const eos::Equation& eq, int points = 100,
                                             Solver solver = Solver::Tables,
                                             const std::function<void()>& afterEachRow = {});

// The lowest temperature of the curve: kLowestCurveTemperature if the equation
// has both phases there, otherwise the lowest temperature above it from which
// up to T_c it has (to about 1e-9 in T*).
double CurveStartTemperature(const eos::Equation& eq, Solver solver = Solver::Tables);

}  // namespace fdravel::phase
