// Saturation and spinodals at the cost of two property evaluations: the
// superancillary tables (superancillary_table.h) of the registry's equations,
// and the published states made from them.
//
// A table is used for an equation only if its name and fingerprint match; a
// temperature outside [T_min, T_c) of the table, or a state that fails the
// checks, is left to the iterative solver.
#pragma once

#include <cstdint>
#include <optional>

#include "fdravel/phase/critical_point.h"
#include "fdravel/eos/equation_fwd.h"
#include "fdravel/phase/saturation.h"
#include "fdravel/phase/superancillary_table.h"

namespace fdravel::phase::superancillary {

// The equation's residual Helmholtz energy at fixed state points, rounded to
// ten significant digits and hashed (FNV-1a): changes with any coefficient or
// term of the equation, not with the last bits of the platform's rounding.
std::uint64_t Fingerprint(const eos::Equation& eq);

// The table generated for this equation, or nullptr if there is none or the
// equation has changed since. Looked up once per equation.
const Table* TableFor(const eos::Equation& eq);

// The table's quantities at T*, Tmin <= T* <= Tc; the spinodals NaN where
// the table marks them as not holding (roughLo <= x <= roughHi). pRounding
// and muRounding: the bounds of the rounding errors of p* and mu summed over
// both phases, as EvaluatePhase gives them at the two densities (to within
// 1 %, which the tests check).
struct Values {
    double p, rhoLiq, rhoVap, spinLiq, spinVap;
    double pRounding, muRounding;
};
Values Evaluate(const Table& table, double T);

// The critical point stored with the table.
CriticalPoint CriticalPointOf(const Table& table);

// The published saturation state at T* from the table: the equation at the
// two table densities; if they fail the iterative solver's checks, one Newton
// step on equal p and mu and the equation at the new densities. The checks
// take the table's bounds of the rounding first (two plain evaluations, four
// with the step), then bounds computed at the densities, and last the
// solver's own Newton iteration, which searches the rounding of the equation.
// p_sat, dh_vap and mu_sat come from the evaluations at the published
// densities. Nothing if T* is outside the table or the state fails.
struct TableState {
    SaturationState sat;
    double spinLiq, spinVap;
};
std::optional<TableState> StateFromTable(const eos::Equation& eq, const Table& table, double T,
                                         const CriticalPoint& c);

}  // namespace fdravel::phase::superancillary
