// The lever rule of the two-phase system (phase/two_phase.h). Checks that do
// not restate the formulas: at the saturated densities the system is the one
// phase there (the liquid's chemical potential also gives the vapour's, by
// the equilibrium); inside, the system obeys the identity of any fluid,
// mu_r / T = a_r + Z - 1 (G = A + pV per particle, against the ideal gas at
// the same density), which mixes the three lever sums with their different
// density terms; and its energy rises with T along an isochore (c_v > 0),
// where the homogeneous fluid's falls somewhere inside the spinodals.
#include <gtest/gtest.h>

#include <cmath>

#include "fdravel/eos/properties.h"
#include "fdravel/eos/registry.h"
#include "fdravel/phase/saturation.h"
#include "fdravel/phase/two_phase.h"

namespace {

using fdravel::phase::LeverRule;
using fdravel::phase::Saturation;
using fdravel::phase::TwoPhaseState;

struct Case {
    const char* eos;
    double T;
};
constexpr Case kCases[] = {{"kn", 0.8}, {"kn", 1.2}, {"thol", 0.75}, {"thol", 1.0}, {"jzg", 1.1}, {"ljts", 0.9}};

TEST(TwoPhase, AtTheSaturatedDensitiesTheSystemIsThatPhase) {
    for (const Case& c : kCases) {
        const fdravel::eos::Equation& eq = *fdravel::eos::FindEquation(c.eos);
        const fdravel::phase::SaturationState sat = Saturation(eq, c.T);
        for (const double rho : {sat.rhoVap, sat.rhoLiq}) {
            const fdravel::eos::Properties one = fdravel::eos::ComputePropertiesExceptB2(eq, c.T, rho);
            const TwoPhaseState s = LeverRule(eq, sat, rho);
            SCOPED_TRACE(std::string(c.eos) + " T* = " + std::to_string(c.T) + " rho* = " + std::to_string(rho));
            EXPECT_DOUBLE_EQ(s.liquidFraction, rho == sat.rhoLiq ? 1.0 : 0.0);
            // Exact sums at x = 0 or 1, but for rounding of the weights.
            EXPECT_NEAR(s.u_r, one.u_r, 1e-12 * std::abs(one.u_r) + 1e-14);
            EXPECT_NEAR(s.h, one.h, 1e-12 * std::abs(one.h) + 1e-14);
            EXPECT_NEAR(s.a_r, one.a_r, 1e-12 * std::abs(one.a_r) + 1e-14);
            EXPECT_NEAR(s.s_r, one.s_r, 1e-12 * std::abs(one.s_r) + 1e-14);
            // The pressure and chemical potential agree as far as the
            // equilibrium is solved (equilibrium_tolerance.h: well within 1e-9).
            EXPECT_NEAR(s.p, one.p, 1e-9 * std::abs(one.p) + 1e-12);
            EXPECT_NEAR(s.Z, one.Z, 1e-9 * std::abs(one.Z) + 1e-12);
            EXPECT_NEAR(s.mu_r, one.mu_r, 1e-9 * std::abs(one.mu_r) + 1e-12);
        }
    }
}

TEST(TwoPhase, ObeysTheIdentityOfAnyFluid) {
    for (const Case& c : kCases) {
        const fdravel::eos::Equation& eq = *fdravel::eos::FindEquation(c.eos);
        const fdravel::phase::SaturationState sat = Saturation(eq, c.T);
        for (int k = 1; k < 10; ++k) {
            const double rho = sat.rhoVap + (sat.rhoLiq - sat.rhoVap) * k / 10.0;
            const TwoPhaseState s = LeverRule(eq, sat, rho);
            SCOPED_TRACE(std::string(c.eos) + " T* = " + std::to_string(c.T) + " rho* = " + std::to_string(rho));
            EXPECT_GT(s.liquidFraction, 0.0);
            EXPECT_LT(s.liquidFraction, 1.0);
            // Sums of terms of order 10: to 1e-9.
            EXPECT_NEAR(s.mu_r / c.T, s.a_r + s.Z - 1, 1e-9);
            EXPECT_NEAR(s.Z * rho * c.T, sat.p, 1e-15);
        }
    }
}

TEST(TwoPhase, EnergyRisesWithTemperatureAlongAnIsochore) {
    // rho* = 0.3, inside the dome of each equation from T* = 0.75 up to
    // near T_c; the total energy E* = u_r + 3T/2.
    for (const char* name : {"kn", "thol", "jzg"}) {
        const fdravel::eos::Equation& eq = *fdravel::eos::FindEquation(name);
        double previous = -INFINITY;
        for (double T = 0.75; T < 1.25; T += 0.01) {
            const fdravel::phase::SaturationState sat = Saturation(eq, T);
            ASSERT_TRUE(sat.rhoVap < 0.3 && 0.3 < sat.rhoLiq) << name << " " << T;
            const double E = LeverRule(eq, sat, 0.3).u_r + 1.5 * T;
            EXPECT_GT(E, previous) << name << " T* = " << T;
            EXPECT_GT(E, -8.0);
            EXPECT_LT(E, 2.0);
            previous = E;
        }
    }
}

TEST(TwoPhase, RefusesADensityOutsideTheRegion) {
    const fdravel::eos::Equation& eq = *fdravel::eos::FindEquation("kn");
    const fdravel::phase::SaturationState sat = Saturation(eq, 1.0);
    for (const double rho : {sat.rhoVap * 0.99, sat.rhoLiq * 1.01, std::nan("")}) {
        EXPECT_THROW(LeverRule(eq, sat, rho), fdravel::phase::InvalidState);
    }
}

}  // namespace
