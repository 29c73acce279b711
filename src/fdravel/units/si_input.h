// Numbers a user gives in SI units (K, mol/L), checked as
// common/fluid_state_checks.h checks reduced ones, with messages in the
// units given, and turned into reduced units. ljstate and the Python module
// share them, so that both refuse the same inputs with the same words.
#pragma once

#include <string_view>

#include "fdravel/common/fluid_state_checks.h"
#include "fdravel/units/si_units.h"

namespace fdravel::units {

// Refuse T that is not finite or not positive ("T = -5 K is not positive"),
// rho that is not finite or negative ("ρ = -1 mol/L is negative"), p that
// is not finite or not positive ("p = 0 MPa is not positive"). text is the
// number as the user gave it. Throw InputError.
void RequirePositiveKelvin(double T, std::string_view text);
void RequireMolarDensity(double rho, std::string_view text);
void RequirePositiveMegapascal(double p, std::string_view text);

// An SI input of dimension d in reduced units for parameters p. InputError
// where the value leaves the range of a double or a positive value turns
// into 0: "T = 4.9e-324 K is beyond the range of reduced units for these
// parameters".
double ReducedInput(Dimension d, double si, std::string_view text, const LennardJonesParameters& p);

}  // namespace fdravel::units
