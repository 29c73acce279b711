// The vapour-liquid critical point of an equation of state: the highest
// temperature at which some density in 0 < rho* <= kMaxDensity has
// dp/drho <= 0, and the density where the two spinodal branches meet there
// (dp/drho = d2p/drho2 = 0).
//
// Found without trusting any starting guess: the smallest slope over the
// density range (spinodal.h) is bracketed in T* (negative below, positive
// above) and bisected to machine precision; rho_c is the density of that
// smallest slope at T_c. A stationary point of dp/drho inside the unstable
// region (thol has one near T* = 1.3035, rho* = 0.3104) is therefore never
// returned.
#pragma once

#include "fdravel/phase/phase_errors.h"
#include "fdravel/eos/equation_fwd.h"
#include "fdravel/phase/solver.h"

namespace fdravel::phase {

struct CriticalPoint {
    double T;
    double rho;
    double p;
};

// The critical point of eq: the one stored with its superancillary table
// (computed the same way in higher precision), or with Solver::Exact or
// without a table, computed once per equation and cached; safe to call from
// several threads. Throws NoCoexistence if the equation has no unstable
// density anywhere between T* = 0.3 and 20 (no registry equation).
CriticalPoint FindCriticalPoint(const eos::Equation& eq, Solver solver = Solver::Tables);

}  // namespace fdravel::phase
