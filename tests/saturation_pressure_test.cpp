// The saturation state at a given pressure, the density on a metastable
// branch, and what is resolved once per registry entry: checked against the
// temperature-side solver and the equation's own pressure.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "fdravel/eos/properties.h"
#include "fdravel/eos/registry.h"
#include "fdravel/phase/critical_point.h"
#include "fdravel/phase/metastable_density.h"
#include "fdravel/phase/saturation.h"
#include "fdravel/phase/saturation_pressure.h"
#include "fdravel/phase/spinodal.h"
#include "fdravel/phase/superancillary.h"

namespace {

class EveryEquation : public testing::TestWithParam<std::string> {
protected:
    const fdravel::eos::Equation& eq() const { return *fdravel::eos::FindEquation(GetParam()); }
};

// Pressures from near the bottom of the curve to just below p_c: the
// saturation state there has p_sat = p to 1e-12, and it is the state the
// temperature-side solver gives at that T.
TEST_P(EveryEquation, SaturationAtPressureInvertsTheVapourPressure) {
    const fdravel::phase::CriticalPoint c = fdravel::phase::FindCriticalPoint(eq());
    for (double fraction : {0.03, 0.1, 0.3, 0.5, 0.8, 0.95, 0.999}) {
        const double p = fraction * c.p;
        const fdravel::phase::SaturationState s = fdravel::phase::SaturationAtPressure(eq(), p);
        EXPECT_NEAR(s.p, p, 1e-12 * p) << GetParam() << " p* = " << p;
        EXPECT_LT(s.T, c.T);
        const fdravel::phase::SaturationState again = fdravel::phase::Saturation(eq(), s.T);
        EXPECT_EQ(again.p, s.p);
        EXPECT_EQ(again.rhoLiq, s.rhoLiq);
    }
}

TEST_P(EveryEquation, PressuresTheCurveDoesNotReachAreRefused) {
    const fdravel::phase::CriticalPoint c = fdravel::phase::FindCriticalPoint(eq());
    EXPECT_THROW(fdravel::phase::SaturationAtPressure(eq(), c.p), fdravel::phase::PressureOffCurve);
    EXPECT_THROW(fdravel::phase::SaturationAtPressure(eq(), 2 * c.p), fdravel::phase::PressureOffCurve);
    EXPECT_THROW(fdravel::phase::SaturationAtPressure(eq(), 1e-30), fdravel::phase::PressureOffCurve);
    for (double p : {0.0, -0.01, double(NAN), double(INFINITY)})
        EXPECT_THROW(fdravel::phase::SaturationAtPressure(eq(), p), fdravel::phase::InvalidState) << p;
}

// A superheated liquid and a subcooled vapour: the density has the pressure
// asked for and lies between the saturated phase and the spinodal.
TEST_P(EveryEquation, MetastableDensityLiesOnItsBranch) {
    const fdravel::phase::CriticalPoint c = fdravel::phase::FindCriticalPoint(eq());
    const double T = 0.9 * c.T;
    const fdravel::phase::SaturationState sat = fdravel::phase::Saturation(eq(), T);
    const fdravel::phase::Spinodal spin = *fdravel::phase::FindSpinodal(eq(), T);
    const struct {
        fdravel::phase::Branch branch;
        double p, lo, hi;
    } cases[] = {
        {fdravel::phase::Branch::Liquid, 0.5 * sat.p, spin.rhoLiq, sat.rhoLiq},
        {fdravel::phase::Branch::Vapour, 1.05 * sat.p, sat.rhoVap, spin.rhoVap},
    };
    for (const auto& k : cases) {
        const std::optional<double> rho = fdravel::phase::MetastableDensity(eq(), T, k.p, k.branch);
        ASSERT_TRUE(rho.has_value()) << GetParam();
        EXPECT_GT(*rho, k.lo);
        EXPECT_LT(*rho, k.hi);
        // To 1e-12 of the pressure's own scale on a dense branch: rho k T and
        // the change of p over a relative change of rho (an MBWR form's
        // pressure sums terms much larger than p itself).
        const double scale = T * *rho + *rho * fdravel::eos::AlongIsotherm(eq(), T, *rho).dpdrho;
        EXPECT_NEAR(fdravel::eos::Pressure(eq(), T, *rho), k.p, 1e-12 * scale) << GetParam();
    }
    // Beyond the spinodal's pressure, and above T_c, there is no such state.
    EXPECT_FALSE(fdravel::phase::MetastableDensity(eq(), T, 10 * c.p, fdravel::phase::Branch::Vapour));
    EXPECT_FALSE(fdravel::phase::MetastableDensity(eq(), T, 2 * sat.p, fdravel::phase::Branch::Liquid));
    EXPECT_FALSE(fdravel::phase::MetastableDensity(eq(), 1.1 * c.T, sat.p, fdravel::phase::Branch::Liquid));
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryEquation,
                         testing::Values("ree", "nicolas", "jzg", "kn", "thol", "ljts", "pets"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// Which equation an entry is has one answer, its id: the index in the registry.
TEST(Registry, EachEquationIsItsIndex) {
    const auto equations = fdravel::eos::Equations();
    for (std::size_t i = 0; i < equations.size(); ++i) {
        EXPECT_EQ(equations[i].id, int(i));
        EXPECT_TRUE(equations[i].IsRegistered());
        EXPECT_EQ(fdravel::eos::FindEquation(equations[i].Name()), &equations[i]);
    }
    fdravel::eos::Equation copy = equations[0];
    copy.id = fdravel::eos::kUnregistered;
    EXPECT_FALSE(copy.IsRegistered());
}

// Threads that ask for the same equation's critical point and table at once
// all get what one thread alone gets; an unregistered copy is computed for
// itself and agrees with the exact solver.
TEST(ResolvedOnce, ConcurrentFirstUsesAgree) {
    const fdravel::eos::Equation& thol = *fdravel::eos::FindEquation("thol");
    std::vector<fdravel::phase::CriticalPoint> found(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < found.size(); ++i)
        threads.emplace_back([&, i] { found[i] = fdravel::phase::FindCriticalPoint(thol, fdravel::phase::Solver::Exact); });
    for (std::thread& t : threads) t.join();
    for (const auto& c : found) {
        EXPECT_EQ(c.T, found[0].T);
        EXPECT_EQ(c.rho, found[0].rho);
    }
    fdravel::eos::Equation copy = thol;
    copy.id = fdravel::eos::kUnregistered;
    EXPECT_EQ(fdravel::phase::superancillary::TableFor(copy), nullptr);
    EXPECT_NE(fdravel::phase::superancillary::TableFor(thol), nullptr);
    EXPECT_EQ(fdravel::phase::FindCriticalPoint(copy, fdravel::phase::Solver::Exact).T, found[0].T);
}

}  // namespace
