// The saturation solver along the whole curve of every equation of the
// registry, as a user who tabulates a vapour-pressure curve meets it: no
// refusal at any of 10,000 temperatures, every answer an equilibrium to the
// tolerances that rounding leaves, and close to T_c every temperature up to
// T_c (1 - 1e-12) with its state and its densities from pressure.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fdravel/phase/coexistence.h"
#include "fdravel/phase/critical_point.h"
#include "fdravel/phase/density_from_pressure.h"
#include "fdravel/phase/equilibrium_tolerance.h"
#include "fdravel/eos/properties.h"
#include "fdravel/eos/registry.h"
#include "fdravel/phase/saturation.h"
#include "fdravel/phase/spinodal.h"

namespace {

std::vector<std::string> RegistryNames() {
    std::vector<std::string> names;
    for (const fdravel::eos::Equation& eq : fdravel::eos::Equations()) names.emplace_back(eq.Name());
    return names;
}

const fdravel::eos::Equation& Eq(const std::string& name) { return *fdravel::eos::FindEquation(name); }

// The conditions of equilibrium recomputed here from the property set, to
// the tolerances of equilibrium_tolerance.h at the answer's densities, and
// the order of the densities around rho_c; returns the tolerances.
fdravel::phase::EquilibriumTolerance ExpectEquilibrium(const fdravel::eos::Equation& eq, const fdravel::phase::SaturationState& s,
                                              const fdravel::phase::CriticalPoint& c) {
    const fdravel::eos::Properties liq = fdravel::eos::ComputeProperties(eq, s.T, s.rhoLiq);
    const fdravel::eos::Properties vap = fdravel::eos::ComputeProperties(eq, s.T, s.rhoVap);
    const fdravel::phase::EquilibriumTolerance tol = fdravel::phase::EquilibriumTolerances(eq, s.T, s.rhoLiq, s.rhoVap);
    EXPECT_LE(std::fabs(liq.p - vap.p), tol.p);
    const double muLiq = liq.mu_r + s.T * std::log(s.rhoLiq), muVap = vap.mu_r + s.T * std::log(s.rhoVap);
    EXPECT_LE(std::fabs(muLiq - muVap), tol.mu);
    EXPECT_EQ(s.mu, muVap);
    EXPECT_EQ(s.p, vap.p);
    EXPECT_GT(s.rhoLiq, c.rho);
    EXPECT_LT(s.rhoVap, c.rho);
    EXPECT_GT(s.p, 0);
    EXPECT_GT(s.dhVap, 0);
    return tol;
}

class EveryRegistryEquation : public testing::TestWithParam<std::string> {};

// 10,000 temperatures evenly spaced from the curve's first temperature to
// T_c (1 - 1e-6). Neighbours agree: p_sat rises, rho_liq falls and rho_vap
// rises strictly, and the central difference of p_sat over two neighbours
// meets Clausius-Clapeyron, dp_sat/dT = dh_vap / (T (1/rho_vap - 1/rho_liq)),
// an identity the solver does not use: to 2e-6 relative (rounding of p_sat
// over the step of 6e-5 in T* gives up to 1e-6 for nicolas), and to 1e-3
// within 1e-3 of T_c, where thol's curve bends on the scale of the step.
// Every 97th state is checked against the spinodals of a full scan of its
// isotherm. The rounding tolerances themselves stay below 1e-10 on the whole
// curve: the rule can never accept what is no equilibrium.
TEST_P(EveryRegistryEquation, TenThousandTemperaturesWithoutRefusal) {
    const fdravel::eos::Equation& eq = Eq(GetParam());
    const fdravel::phase::CriticalPoint c = fdravel::phase::FindCriticalPoint(eq);
    const double first = fdravel::phase::CurveStartTemperature(eq), last = c.T * (1 - 1e-6);
    constexpr int kTemperatures = 10000;
    std::vector<fdravel::phase::SaturationState> s;
    s.reserve(kTemperatures);
    int refusals = 0;
    for (int i = 0; i < kTemperatures; ++i) {
        const double T = first + (last - first) * i / (kTemperatures - 1);
        try {
            s.push_back(fdravel::phase::Saturation(eq, T));
        } catch (const std::exception& e) {
            if (++refusals <= 5) ADD_FAILURE() << e.what();
        }
    }
    ASSERT_EQ(refusals, 0);

    double largestTolP = 0, largestTolMu = 0;
    for (int i = 0; i < kTemperatures; ++i) {
        SCOPED_TRACE(testing::Message() << "T* = " << s[i].T);
        const fdravel::phase::EquilibriumTolerance tol = ExpectEquilibrium(eq, s[i], c);
        largestTolP = std::fmax(largestTolP, tol.p);
        largestTolMu = std::fmax(largestTolMu, tol.mu);
        if (i % 97 == 0) {
            const std::optional<fdravel::phase::Spinodal> spin = fdravel::phase::FindSpinodal(eq, s[i].T);
            ASSERT_TRUE(spin);
            EXPECT_LT(s[i].rhoVap, spin->rhoVap);
            EXPECT_GT(s[i].rhoLiq, spin->rhoLiq);
        }
        if (i == 0) continue;
        EXPECT_GT(s[i].p, s[i - 1].p);
        EXPECT_LT(s[i].rhoLiq, s[i - 1].rhoLiq);
        EXPECT_GT(s[i].rhoVap, s[i - 1].rhoVap);
        if (i + 1 == kTemperatures) continue;
        const double slope = (s[i + 1].p - s[i - 1].p) / (s[i + 1].T - s[i - 1].T);
        const double clapeyron = s[i].dhVap / (s[i].T * (1 / s[i].rhoVap - 1 / s[i].rhoLiq));
        EXPECT_NEAR(slope / clapeyron, 1, 1 - s[i].T / c.T > 1e-3 ? 2e-6 : 1e-3);
    }
    EXPECT_LE(largestTolP, 1e-10);
    EXPECT_LE(largestTolMu, 1e-10);
    RecordProperty("largest_pressure_tolerance", testing::PrintToString(largestTolP));
    RecordProperty("largest_mu_tolerance", testing::PrintToString(largestTolMu));
}

// Within 1e-6 to 1e-12 of T_c, where the loop of the isotherm in p* sinks
// below the rounding of p*: each state passes its checks, lies outside the
// spinodals of a full scan, and the gap rho_liq - rho_vap shrinks as
// (T_c - T)^(1/2), by sqrt(10) per decade to 25 % (thol's curve is still
// bending at 1e-6, nicolas's gap is only known to a few per cent at 1e-12).
// The densities from pressure at the same temperatures: the vapour's below
// p_sat, the liquid's above, both at p_sat.
TEST_P(EveryRegistryEquation, UpToOneTrillionthBelowTheCriticalTemperature) {
    const fdravel::eos::Equation& eq = Eq(GetParam());
    const fdravel::phase::CriticalPoint c = fdravel::phase::FindCriticalPoint(eq);
    double previousGap = 0;
    for (int k = 6; k <= 12; ++k) {
        const double T = c.T * (1 - std::pow(10.0, -k));
        SCOPED_TRACE(testing::Message() << "T* = T_c (1 - 1e-" << k << ")");
        fdravel::phase::SaturationState s{};
        try {
            s = fdravel::phase::Saturation(eq, T);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        ExpectEquilibrium(eq, s, c);
        const std::optional<fdravel::phase::Spinodal> spin = fdravel::phase::FindSpinodal(eq, T);
        ASSERT_TRUE(spin);
        EXPECT_LT(s.rhoVap, spin->rhoVap);
        EXPECT_GT(s.rhoLiq, spin->rhoLiq);
        const double gap = s.rhoLiq - s.rhoVap;
        if (k > 6) {
            EXPECT_NEAR(previousGap / gap, std::sqrt(10.0), 0.25 * std::sqrt(10.0));
        }
        previousGap = gap;

        try {
            const fdravel::phase::DensityResult vapour = fdravel::phase::DensityFromPressure(eq, T, 0.9 * s.p);
            EXPECT_EQ(vapour.phase, fdravel::phase::Phase::Vapour);
            EXPECT_LT(vapour.rho, s.rhoVap);
            const fdravel::phase::DensityResult liquid = fdravel::phase::DensityFromPressure(eq, T, 1.1 * s.p);
            EXPECT_EQ(liquid.phase, fdravel::phase::Phase::Liquid);
            EXPECT_GT(liquid.rho, s.rhoLiq);
            const fdravel::phase::DensityResult saturated = fdravel::phase::DensityFromPressure(eq, T, s.p);
            EXPECT_EQ(saturated.phase, fdravel::phase::Phase::Saturated);
            EXPECT_EQ(saturated.rho, s.rhoLiq);
            EXPECT_EQ(saturated.rhoVap, s.rhoVap);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryRegistryEquation, testing::ValuesIn(RegistryNames()));

// The temperatures of the report: refused before by a fixed bound of 1e-12
// on the pressures, which the two MBWR forms cannot meet at liquid densities.
TEST(SaturationWithinRounding, TemperaturesOnceRefused) {
    const struct {
        const char* eos;
        double T;
    } cases[] = {{"jzg", 0.703}, {"jzg", 0.71586}, {"jzg", 0.45},        {"nicolas", 0.6333}, {"nicolas", 0.6370},
                 {"nicolas", 0.72135}, {"nicolas", 0.7628}, {"nicolas", 0.77076}};
    for (const auto& k : cases) {
        const fdravel::eos::Equation& eq = Eq(k.eos);
        SCOPED_TRACE(testing::Message() << k.eos << " at T* = " << k.T);
        try {
            ExpectEquilibrium(eq, fdravel::phase::Saturation(eq, k.T), fdravel::phase::FindCriticalPoint(eq));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// Issue 18's reproduction: kn 1e-9 below T_c at p* = 0.05, the vapour.
TEST(SaturationWithinRounding, DensityJustBelowTheCriticalTemperature) {
    const fdravel::eos::Equation& kn = Eq("kn");
    const fdravel::phase::DensityResult r = fdravel::phase::DensityFromPressure(kn, 1.3396478254601481, 0.05);
    EXPECT_EQ(r.phase, fdravel::phase::Phase::Vapour);
    EXPECT_NEAR(fdravel::eos::Pressure(kn, 1.3396478254601481, r.rho), 0.05, 1e-15);
}

// The rule's figures: far from T_c the pressure tolerance is led by the
// liquid, whose p* sums the largest terms; at T* = 0.7 about 1e-13 for
// ree, kn and thol and a few 1e-11 for the MBWR forms (the values the README
// states, to a factor of 2).
TEST(SaturationWithinRounding, TolerancesAtTheCurveStart) {
    const struct {
        const char* eos;
        double p;
    } expected[] = {{"ree", 1.25e-13}, {"nicolas", 5.7e-11}, {"jzg", 3.2e-11}, {"kn", 1.1e-13}, {"thol", 1.1e-13}};
    for (const auto& e : expected) {
        const fdravel::eos::Equation& eq = Eq(e.eos);
        const fdravel::phase::SaturationState s = fdravel::phase::Saturation(eq, 0.7);
        const fdravel::phase::EquilibriumTolerance tol = fdravel::phase::EquilibriumTolerances(eq, 0.7, s.rhoLiq, s.rhoVap);
        EXPECT_GT(tol.p, 0.5 * e.p) << e.eos;
        EXPECT_LT(tol.p, 2 * e.p) << e.eos;
    }
}

}  // namespace
