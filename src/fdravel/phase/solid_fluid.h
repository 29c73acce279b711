// The solid-fluid boundary of the full Lennard-Jones potential and its triple
// point.
//
// J. R. Mastny and J. J. de Pablo, "Melting line of the Lennard-Jones system,
// infinite size, and full potential", J. Chem. Phys. 127, 104504 (2007).
//
// Their Eqs. 20 and 21 give the densities of the fluid at freezing and of the
// solid at melting as functions of beta = 1/T*:
//
//   rho_fluid = beta^(-1/4) sum_k c_k beta^k,   rho_solid = beta^(-1/4) sum_k s_k beta^k,
//
// k = 0..5; their triple point is T_t = 0.694. The temperature span they
// fitted the two to could not be checked here (neither the paper nor a
// secondary source stating it was at hand; sklogwiki carries the equations
// without it): the formulas are used from T_t up. The melting pressure is not
// theirs: it is the reference equation's (thol's) pressure at the freezing
// density, so that it lies on the fluid the reference equation describes.
// Below T_t the solid coexists with the vapour (the sublimation line), which
// is not modelled; the two densities are then the formulas extrapolated.
#pragma once

#include <array>

#include "fdravel/phase/phase_errors.h"
#include "fdravel/eos/equation_fwd.h"

namespace fdravel::phase {

// Eq. 20: the coefficients of the fluid's density at freezing.
inline constexpr std::array<double, 6> kFreezingEq20 = {0.90735, -0.27120, 0.91784, -1.16270, 0.68012, -0.15284};
// Eq. 21: the coefficients of the solid's density at melting.
inline constexpr std::array<double, 6> kMeltingEq21 = {0.908629, -0.041510, 0.514632, -0.708590, 0.428351,
                                                       -0.095229};

// The triple temperature of the full Lennard-Jones potential (Mastny and de
// Pablo).
inline constexpr double kTripleTemperature = 0.694;

// The short name of the equation whose pressure at the freezing density is
// the melting pressure.
inline constexpr std::string_view kMeltingPressureEquation = "thol";

// The fluid's density at freezing, Eq. 20, for any T* > 0 (extrapolated below
// the triple point).
double FreezingDensity(double T);
// The solid's density at melting, Eq. 21, for any T* > 0.
double MeltingDensity(double T);

struct MeltingState {
    double T;
    double p;         // melting pressure: thol's p* at rhoFluid
    double rhoFluid;  // freezing density (Eq. 20)
    double rhoSolid;  // melting density (Eq. 21)
};

// A temperature below the triple point, where the fluid does not meet the
// solid on the melting line. Message: "T* = 0.6 is below the triple point
// T_t = 0.694: the solid meets the vapour there, not the liquid (the
// sublimation line is not modelled)".
class BelowTriplePoint : public PhaseError {
public:
    explicit BelowTriplePoint(double T);
    double T;
};

// The melting line at T* >= kTripleTemperature. Throws BelowTriplePoint
// below it, InvalidState for T* not finite, and eos::EvaluationError if the
// reference equation has no finite pressure there.
MeltingState Melting(double T);

}  // namespace fdravel::phase
