// The phase-equilibrium solver against published critical points and
// saturation states, and every coexistence curve against the conditions of
// equilibrium recomputed here from the property set.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fdravel/common/number_text.h"
#include "fdravel/phase/coexistence.h"
#include "fdravel/phase/critical_point.h"
#include "fdravel/phase/density_from_pressure.h"
#include "fdravel/phase/equilibrium_tolerance.h"
#include "fdravel/eos/properties.h"
#include "fdravel/eos/registry.h"
#include "fdravel/phase/saturation.h"
#include "fdravel/phase/spinodal.h"

namespace {

const fdravel::eos::Equation& Eq(const char* name) { return *fdravel::eos::FindEquation(name); }

// Half a unit in the eighth significant digit of ref: agreement to 8 digits.
double EightDigits(double ref) { return 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(ref))) - 7); }

// The smallest dp/drho on a dense uniform grid over 0 < rho* <= 1.2, computed
// here without the solver's scan.
double SmallestSlopeOnDenseGrid(const fdravel::eos::Equation& eq, double T) {
    double smallest = INFINITY;
    for (int i = 1; i <= 24000; ++i) smallest = std::fmin(smallest, fdravel::eos::AlongIsotherm(eq, T, 1.2 * i / 24000).dpdrho);
    return smallest;
}

double Mu(const fdravel::eos::Equation& eq, double T, double rho) {
    return fdravel::eos::ComputeProperties(eq, T, rho).mu_r + T * std::log(rho);
}

// Kolafa and Nezbeda, Fluid Phase Equilib. 100, 1 (1994): the critical point
// and the saturation state at T* = 0.8 of their equation, to 8 digits.
TEST(PhaseKolafaNezbeda, CriticalPointAsPublished) {
    const fdravel::phase::CriticalPoint c = fdravel::phase::FindCriticalPoint(Eq("kn"));
    EXPECT_NEAR(c.T, 1.339647826, EightDigits(1.339647826));
    EXPECT_NEAR(c.rho, 0.310803901, EightDigits(0.310803901));
    EXPECT_NEAR(c.p, 0.1405303765, EightDigits(0.1405303765));
}

TEST(PhaseKolafaNezbeda, SaturationAtT08AsPublished) {
    const fdravel::phase::SaturationState s = fdravel::phase::Saturation(Eq("kn"), 0.8);
    EXPECT_NEAR(s.p, 0.0046281073, EightDigits(0.0046281073));
    EXPECT_NEAR(s.rhoLiq, 0.80012251, EightDigits(0.80012251));
    EXPECT_NEAR(s.rhoVap, 0.0060751965, EightDigits(0.0060751965));
}

// Thol et al., J. Phys. Chem. Ref. Data 45, 023101 (2016): T_c = 1.32,
// p_c = 0.13006, and their reducing density 0.31 as the critical density. Their
// dp/drho is flatter than 1e-6 at T_c for 0.305 < rho* < 0.3135, so rho_c is
// checked to 5e-3 only; the solver's 0.3132 is where the spinodals meet.
TEST(PhaseThol, TrueCriticalPoint) {
    const fdravel::eos::Equation& thol = Eq("thol");
    const fdravel::phase::CriticalPoint c = fdravel::phase::FindCriticalPoint(thol);
    EXPECT_NEAR(c.T, 1.32, 1e-4);
    EXPECT_NEAR(c.p, 0.13006, 5e-6);
    EXPECT_NEAR(c.rho, 0.31, 5e-3);
    // Not the spurious stationary point of dp/drho near (1.3035, 0.3104),
    // which lies inside the unstable region: just above the answer no
    // density is unstable, just below one is.
    EXPECT_GT(SmallestSlopeOnDenseGrid(thol, c.T + 1e-6), 0);
    EXPECT_LT(SmallestSlopeOnDenseGrid(thol, c.T - 1e-4), 0);
    EXPECT_GT(c.T - 1.3035, 0.01);
}

// The stable island of thol inside its unstable region: four sign changes of
// dp/drho at T* = 1.128, which the phase-equilibrium issue gives as "near"
// 0.126, 0.272, 0.352, 0.522 (so to 1.5e-3 here); the spinodals are the
// outermost two.
TEST(PhaseThol, SpinodalsAroundTheStableIsland) {
    const fdravel::eos::Equation& thol = Eq("thol");
    const std::vector<double> changes = fdravel::phase::SlopeSignChanges(thol, 1.128);
    ASSERT_EQ(changes.size(), 4u);
    const double expected[] = {0.126, 0.272, 0.352, 0.522};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(changes[i], expected[i], 1.5e-3) << i;
    const std::optional<fdravel::phase::Spinodal> s = fdravel::phase::FindSpinodal(thol, 1.128);
    ASSERT_TRUE(s);
    EXPECT_DOUBLE_EQ(s->rhoVap, changes.front());
    EXPECT_DOUBLE_EQ(s->rhoLiq, changes.back());
    for (double rho : {s->rhoVap, s->rhoLiq}) {
        EXPECT_LT(fdravel::eos::AlongIsotherm(thol, 1.128, rho * (1 - 1e-6)).dpdrho * fdravel::eos::AlongIsotherm(thol, 1.128, rho * (1 + 1e-6)).dpdrho, 0);
    }
}

// Johnson, Zollweg and Gubbins, Mol. Phys. 78, 591 (1993) fitted their
// equation to T_c = 1.313, rho_c = 0.310.
TEST(PhaseJohnsonZollwegGubbins, CriticalPointAsFitted) {
    const fdravel::phase::CriticalPoint c = fdravel::phase::FindCriticalPoint(Eq("jzg"));
    EXPECT_NEAR(c.T, 1.313, 1e-3);
    EXPECT_NEAR(c.rho, 0.310, 1e-3);
}

// Thol et al., Int. J. Thermophys. 36, 25 (2015): the critical point of their
// equation for the fluid truncated and shifted at 2.5 sigma is its reducing
// point, T_c = 1.086 and rho_c = 0.319. Their ancillary equations reduce the
// vapour pressure by p_c = 0.101 (given to three decimals; as ls1-mardyn's
// tools/ppls1/ppls1/fluids/ljts/ljts.py, sat_thol2015, quotes them), so the
// equation's critical pressure rounds to it.
TEST(PhaseLjts, CriticalPointAsPublished) {
    const fdravel::phase::CriticalPoint c = fdravel::phase::FindCriticalPoint(Eq("ljts"));
    EXPECT_NEAR(c.T, 1.086, 5e-4);
    EXPECT_NEAR(c.rho, 0.319, 5e-3);
    EXPECT_NEAR(c.p, 0.101, 5e-4);
}

// PeTS (Heier et al., Mol. Phys. 116, 2083 (2018)) as Clapeyron.jl's tests
// (test/test_methods_eos.jl, testset "PeTS", "values from FeOs notebook
// example") state it in SI units for sigma = 1e-10 m and epsilon/k = 1 K:
// T_c = 1.08905, V_c = 1/513383.86 m^3/mol; at T = 0.64 K p_sat = 3.027452e4
// Pa, v_liq = 1/1.359958e6 and v_vap = 1/5892.917088 m^3/mol; at T =
// 1.084513 K p_sat = 1.374330e6 Pa. In reduced units p* = p sigma^3 / k_B
// and rho* = N_A sigma^3 / v, with the exact SI k_B and N_A. Tolerances are
// theirs: 1e-5 relative for the critical point, 1e-6 for saturation.
constexpr double kBoltzmann = 1.380649e-23, kAvogadro = 6.02214076e23, kSigma3 = 1e-30;
double ReducedPressure(double pascal) { return pascal * kSigma3 / kBoltzmann; }
double ReducedDensity(double molPerM3) { return molPerM3 * kAvogadro * kSigma3; }

TEST(PhasePets, CriticalPointAsPeerLibrariesGiveIt) {
    const fdravel::phase::CriticalPoint c = fdravel::phase::FindCriticalPoint(Eq("pets"));
    EXPECT_NEAR(c.T, 1.08905, 1e-5 * 1.08905);
    const double rhoc = ReducedDensity(513383.86);
    EXPECT_NEAR(c.rho, rhoc, 1e-5 * rhoc);
}

TEST(PhasePets, SaturationAsPeerLibrariesGiveIt) {
    const struct {
        double T, p, rhoLiq, rhoVap;  // SI; rhoLiq, rhoVap = 0 where not given
    } table[] = {
        {0.64, 3.027452e4, 1.359958e6, 5892.917088},
        {1.084513, 1.374330e6, 0, 0},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(testing::Message() << "T=" << row.T);
        const fdravel::phase::SaturationState s = fdravel::phase::Saturation(Eq("pets"), row.T);
        const double p = ReducedPressure(row.p);
        EXPECT_NEAR(s.p, p, 1e-6 * p);
        if (row.rhoLiq == 0) continue;
        const double rhoLiq = ReducedDensity(row.rhoLiq), rhoVap = ReducedDensity(row.rhoVap);
        EXPECT_NEAR(s.rhoLiq, rhoLiq, 1e-6 * rhoLiq);
        EXPECT_NEAR(s.rhoVap, rhoVap, 1e-6 * rhoVap);
    }
}

// Every equation: the critical point has dp/drho = d2p/drho2 = 0, and every
// row of the curve is an equilibrium recomputed here from the property set.
class EveryEquation : public testing::TestWithParam<std::string> {};

TEST_P(EveryEquation, CriticalPointIsStationary) {
    const fdravel::eos::Equation& eq = Eq(GetParam().c_str());
    const fdravel::phase::CriticalPoint c = fdravel::phase::FindCriticalPoint(eq);
    const fdravel::eos::IsothermPoint q = fdravel::eos::AlongIsotherm(eq, c.T, c.rho);
    EXPECT_NEAR(q.dpdrho, 0, 1e-9);
    EXPECT_NEAR(q.d2pdrho2, 0, 1e-5);
    EXPECT_GT(SmallestSlopeOnDenseGrid(eq, c.T + 1e-6), 0);
    EXPECT_LT(SmallestSlopeOnDenseGrid(eq, c.T - 1e-4), 0);
}

TEST_P(EveryEquation, CoexistenceCurveRowsAreEquilibria) {
    const fdravel::eos::Equation& eq = Eq(GetParam().c_str());
    const fdravel::phase::CriticalPoint c = fdravel::phase::FindCriticalPoint(eq);
    const std::vector<fdravel::phase::CoexistenceRow> curve = fdravel::phase::CoexistenceCurve(eq);
    ASSERT_EQ(curve.size(), 100u);
    EXPECT_EQ(curve.front().sat.T, 0.7);
    for (std::size_t i = 0; i + 1 < curve.size(); ++i) {
        const fdravel::phase::SaturationState& s = curve[i].sat;
        SCOPED_TRACE("row " + std::to_string(i) + " T* = " + std::to_string(s.T));
        const fdravel::eos::Properties liq = fdravel::eos::ComputeProperties(eq, s.T, s.rhoLiq);
        const fdravel::eos::Properties vap = fdravel::eos::ComputeProperties(eq, s.T, s.rhoVap);
        const fdravel::phase::EquilibriumTolerance tol = fdravel::phase::EquilibriumTolerances(eq, s.T, s.rhoLiq, s.rhoVap);
        EXPECT_LE(std::fabs(liq.p - vap.p), tol.p);
        const double muLiq = Mu(eq, s.T, s.rhoLiq), muVap = Mu(eq, s.T, s.rhoVap);
        EXPECT_LE(std::fabs(muLiq - muVap), tol.mu);
        EXPECT_DOUBLE_EQ(s.mu, muVap);
        EXPECT_DOUBLE_EQ(s.dhVap, vap.h - liq.h);
        EXPECT_GT(s.rhoLiq, c.rho);
        EXPECT_LT(s.rhoVap, c.rho);
        EXPECT_LT(s.rhoVap, curve[i].rhoSpinVap);
        EXPECT_LT(curve[i].rhoSpinVap, curve[i].rhoSpinLiq);
        EXPECT_LT(curve[i].rhoSpinLiq, s.rhoLiq);
        EXPECT_NEAR(fdravel::eos::AlongIsotherm(eq, s.T, curve[i].rhoSpinVap).dpdrho, 0, 1e-9);
        EXPECT_NEAR(fdravel::eos::AlongIsotherm(eq, s.T, curve[i].rhoSpinLiq).dpdrho, 0, 1e-9);
        EXPECT_GT(s.dhVap, 0);
        EXPECT_GT(curve[i + 1].sat.T, s.T);
        EXPECT_GT(curve[i + 1].sat.p, s.p);
    }
    const fdravel::phase::CoexistenceRow& last = curve.back();
    EXPECT_EQ(last.sat.T, c.T);
    EXPECT_EQ(last.sat.p, c.p);
    EXPECT_EQ(last.sat.rhoLiq, c.rho);
    EXPECT_EQ(last.sat.rhoVap, c.rho);
    EXPECT_EQ(last.sat.dhVap, 0);
    EXPECT_EQ(last.rhoSpinLiq, c.rho);
    EXPECT_EQ(last.rhoSpinVap, c.rho);
}

// Converges up to T_c - 1e-6 with the same checks; at and above T_c it says
// so; refuses temperatures that are no state.
TEST_P(EveryEquation, SaturationUpToCriticalTemperature) {
    const fdravel::eos::Equation& eq = Eq(GetParam().c_str());
    const fdravel::phase::CriticalPoint c = fdravel::phase::FindCriticalPoint(eq);
    const fdravel::phase::SaturationState s = fdravel::phase::Saturation(eq, c.T - 1e-6);
    EXPECT_GT(s.rhoLiq, c.rho);
    EXPECT_LT(s.rhoVap, c.rho);
    EXPECT_LE(std::fabs(fdravel::eos::Pressure(eq, s.T, s.rhoLiq) - fdravel::eos::Pressure(eq, s.T, s.rhoVap)), 1e-12);
    for (double T : {c.T, c.T + 0.1}) {
        try {
            fdravel::phase::Saturation(eq, T);
            ADD_FAILURE() << "no error at T* = " << T;
        } catch (const fdravel::phase::AboveCritical& e) {
            EXPECT_EQ(e.T, T);
            EXPECT_EQ(e.Tc, c.T);
            EXPECT_EQ(e.Message(), std::string(eq.Name()) + ": T* = " + fdravel::ShortestText(T) +
                                       " is at or above the critical temperature T_c = " + fdravel::ShortestText(c.T));
        }
    }
    for (double T : {0.0, -1.0, double(NAN), double(INFINITY)}) EXPECT_THROW(fdravel::phase::Saturation(eq, T), fdravel::phase::InvalidState);
}

// Clausius-Clapeyron, an identity the solver does not use:
// dp_sat/dT = dh_vap / (T (1/rho_vap - 1/rho_liq)).
TEST_P(EveryEquation, ClausiusClapeyron) {
    const fdravel::eos::Equation& eq = Eq(GetParam().c_str());
    // 1.1 is above T_c of the truncated and shifted fluid; 1.0 stands in there.
    const fdravel::phase::CriticalPoint c = fdravel::phase::FindCriticalPoint(eq);
    for (double T : {0.8, c.T > 1.2 ? 1.1 : 1.0}) {
        const double h = 1e-4;
        const double slope = (fdravel::phase::Saturation(eq, T + h).p - fdravel::phase::Saturation(eq, T - h).p) / (2 * h);
        const fdravel::phase::SaturationState s = fdravel::phase::Saturation(eq, T);
        EXPECT_NEAR(slope, s.dhVap / (T * (1 / s.rhoVap - 1 / s.rhoLiq)), 1e-7 * slope) << T;
    }
}

std::vector<std::string> RegistryNames() {
    std::vector<std::string> names;
    for (const fdravel::eos::Equation& eq : fdravel::eos::Equations()) names.emplace_back(eq.Name());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Phase, EveryEquation, testing::ValuesIn(RegistryNames()));

// The density checks of the phase-equilibrium issue.
TEST(PhaseDensity, LiquidVapourAndSupercriticalRoots) {
    const fdravel::eos::Equation& kn = Eq("kn");
    const fdravel::phase::DensityResult liquid = fdravel::phase::DensityFromPressure(kn, 0.8, 0.1);
    EXPECT_EQ(liquid.phase, fdravel::phase::Phase::Liquid);
    EXPECT_NEAR(fdravel::eos::Pressure(kn, 0.8, liquid.rho), 0.1, 1e-12);
    EXPECT_GT(liquid.rho, fdravel::phase::Saturation(kn, 0.8).rhoLiq);

    const fdravel::phase::DensityResult vapour = fdravel::phase::DensityFromPressure(kn, 0.8, 0.001);
    EXPECT_EQ(vapour.phase, fdravel::phase::Phase::Vapour);
    EXPECT_NEAR(fdravel::eos::Pressure(kn, 0.8, vapour.rho), 0.001, 1e-15);
    EXPECT_LT(vapour.rho, fdravel::phase::Saturation(kn, 0.8).rhoVap);

    // At T* = 2 every isotherm rises on the whole range: one root only.
    for (const fdravel::eos::Equation& eq : fdravel::eos::Equations()) {
        ASSERT_GT(SmallestSlopeOnDenseGrid(eq, 2), 0) << eq.Name();
        for (double p : {1e-4, 0.05, 0.5, 2.0, 5.0}) {
            const fdravel::phase::DensityResult r = fdravel::phase::DensityFromPressure(eq, 2, p);
            EXPECT_EQ(r.phase, fdravel::phase::Phase::Supercritical);
            EXPECT_NEAR(fdravel::eos::Pressure(eq, 2, r.rho), p, 1e-12 * std::fmax(1, p)) << eq.Name() << ' ' << p;
        }
    }
}

TEST(PhaseDensity, OnTheSaturationLine) {
    const fdravel::eos::Equation& thol = Eq("thol");
    const fdravel::phase::SaturationState s = fdravel::phase::Saturation(thol, 1.0);
    const fdravel::phase::DensityResult r = fdravel::phase::DensityFromPressure(thol, 1.0, s.p);
    EXPECT_EQ(r.phase, fdravel::phase::Phase::Saturated);
    EXPECT_EQ(r.rho, s.rhoLiq);
    EXPECT_EQ(r.rhoVap, s.rhoVap);
    EXPECT_EQ(fdravel::phase::DensityFromPressure(thol, 1.0, s.p * (1 + 1e-9)).phase, fdravel::phase::Phase::Liquid);
    EXPECT_EQ(fdravel::phase::DensityFromPressure(thol, 1.0, s.p * (1 - 1e-9)).phase, fdravel::phase::Phase::Vapour);
}

TEST(PhaseDensity, RefusesWhatIsNoState) {
    const fdravel::eos::Equation& kn = Eq("kn");
    EXPECT_THROW(fdravel::phase::DensityFromPressure(kn, 0.8, 0), fdravel::phase::InvalidState);
    EXPECT_THROW(fdravel::phase::DensityFromPressure(kn, 0.8, -1), fdravel::phase::InvalidState);
    EXPECT_THROW(fdravel::phase::DensityFromPressure(kn, 0.8, NAN), fdravel::phase::InvalidState);
    EXPECT_THROW(fdravel::phase::DensityFromPressure(kn, -0.8, 0.1), fdravel::phase::InvalidState);
    EXPECT_THROW(fdravel::phase::DensityFromPressure(kn, 2, 1e6), fdravel::phase::NoDensity);
}

}  // namespace
