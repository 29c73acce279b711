// The solid-fluid boundary (phase/solid_fluid.h, ljstate melting) against the
// check values of Mastny and de Pablo's Eqs. 20 and 21, and the standing of a
// state (phase/standing.h, ljstate props) against the saturation, spinodal
// and freezing densities on both sides of every boundary.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/model_command_run.h"
#include "fdravel/common/number_text.h"
#include "fdravel/eos/properties.h"
#include "fdravel/phase/critical_point.h"
#include "fdravel/phase/saturation.h"
#include "fdravel/phase/solid_fluid.h"
#include "fdravel/phase/spinodal.h"
#include "fdravel/phase/standing.h"

namespace {

const fdravel::eos::Equation& Eq(const char* name) { return *fdravel::eos::FindEquation(name); }

// Mastny and de Pablo, J. Chem. Phys. 127, 104504 (2007), Eqs. 20 and 21 with
// beta = 1/T*: at T* = 1 the polynomials are the sums of their coefficients.
TEST(MeltingCommand, MastnyDePabloCheckValues) {
    const CommandRun r = RunModelCommand({"melting", "--tsv", "1.0", "2.0"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = Split(r.out, '\n');
    ASSERT_EQ(lines.size(), 4u);  // header, two rows, the empty rest
    EXPECT_EQ(lines[0], "T\tp_melt\trho_fluid\trho_solid");
    const double expected[2][3] = {{1.0, 0.91857, 1.006283}, {2.0, 1.0626799374931, 1.1318329629968}};
    for (int i = 0; i < 2; ++i) {
        const std::vector<std::string> f = Split(lines[i + 1], '\t');
        ASSERT_EQ(f.size(), 4u);
        const double T = fdravel::ReadNumber(f[0], "T");
        EXPECT_EQ(T, expected[i][0]);
        EXPECT_NEAR(fdravel::ReadNumber(f[2], "rho_fluid"), expected[i][1], 1e-9 * expected[i][1]);
        EXPECT_NEAR(fdravel::ReadNumber(f[3], "rho_solid"), expected[i][2], 1e-9 * expected[i][2]);
        // The melting pressure is thol's pressure at the freezing density.
        EXPECT_EQ(fdravel::ReadNumber(f[1], "p_melt"), fdravel::eos::Pressure(Eq("thol"), T, fdravel::ReadNumber(f[2], "rho_fluid")));
    }
}

TEST(MeltingLine, SolidDenserThanFluidAndPressureRisingWithTemperature) {
    double lastP = 0;
    for (double T = fdravel::phase::kTripleTemperature; T <= 6.0; T += 0.05) {
        const fdravel::phase::MeltingState s = fdravel::phase::Melting(T);
        EXPECT_GT(s.rhoSolid, s.rhoFluid) << T;
        EXPECT_GT(s.p, lastP) << T;
        lastP = s.p;
    }
}

TEST(MeltingCommand, RefusesTemperaturesBelowTheTriplePoint) {
    struct Case {
        std::vector<std::string> words;
        int status;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"melting", "0.6"}, 1,
         "ljstate: T* = 0.6 is below the triple point T_t = 0.694: the solid meets the vapour there, not the liquid "
         "(the sublimation line is not modelled)\n"},
        // Nothing is printed when any temperature is refused.
        {{"melting", "--tsv", "1.0", "0.6939999"}, 1,
         "ljstate: T* = 0.6939999 is below the triple point T_t = 0.694: the solid meets the vapour there, not the "
         "liquid (the sublimation line is not modelled)\n"},
        {{"melting", "-1"}, 1, "ljstate: T* = -1 is not positive\n"},
        {{"melting"}, 2, "ljstate: melting needs at least one temperature T\nTry 'ljstate --help'.\n"},
    };
    for (const Case& c : cases) {
        const CommandRun r = RunModelCommand(c.words);
        EXPECT_EQ(r.status, c.status) << c.words.back();
        EXPECT_EQ(r.out, "") << c.words.back();
        EXPECT_EQ(r.err, c.err) << c.words.back();
    }
    // The triple point itself is on the line.
    EXPECT_EQ(RunModelCommand({"melting", "0.694"}).status, 0);
}

TEST(MeltingCommand, HelpNamesTheSources) {
    const std::string help = ModelCommandsHelp();
    EXPECT_NE(help.find("Mastny and de Pablo, J. Chem. Phys. 127, 104504"), std::string::npos);
    EXPECT_NE(help.find("p_melt* is the pressure of thol"), std::string::npos);
}

// --- The standing of a state ---

struct Expected {
    fdravel::phase::StandingPhase phase;
    fdravel::phase::Stability stability;
};

void ExpectStanding(fdravel::phase::StandingEvaluator& standing, double T, double rho, Expected e, const std::string& where) {
    const fdravel::phase::Standing s = standing(T, rho);
    EXPECT_EQ(fdravel::phase::PhaseName(s.phase), fdravel::phase::PhaseName(e.phase))
        << standing.equation().Name() << " T*=" << T << " rho*=" << rho << " " << where;
    EXPECT_EQ(fdravel::phase::StabilityName(s.stability), fdravel::phase::StabilityName(e.stability))
        << standing.equation().Name() << " T*=" << T << " rho*=" << rho << " " << where;
}

using fdravel::phase::StandingPhase;
using fdravel::phase::Stability;
constexpr Expected kVapour{StandingPhase::kVapour, Stability::kStable};
constexpr Expected kLiquid{StandingPhase::kLiquid, Stability::kStable};
constexpr Expected kSupercooled{StandingPhase::kLiquid, Stability::kMetastable};
constexpr Expected kMetastableTwoPhase{StandingPhase::kTwoPhase, Stability::kMetastable};
constexpr Expected kUnstableTwoPhase{StandingPhase::kTwoPhase, Stability::kUnstable};
constexpr Expected kFluidSolid{StandingPhase::kFluidSolid, Stability::kMetastable};
constexpr Expected kSolid{StandingPhase::kSolid, Stability::kMetastable};
constexpr Expected kSupercritical{StandingPhase::kSupercritical, Stability::kStable};

// Just below and just above x.
constexpr double kBelow = 1 - 1e-9, kAbove = 1 + 1e-9;

class StandingOfEveryEquation : public testing::TestWithParam<const char*> {};

// Every boundary from the solver's own saturation (phase::Saturation), its
// spinodals (phase::FindSpinodal) and Eqs. 20 and 21, crossed from both sides.
TEST_P(StandingOfEveryEquation, BoundariesAreTheSaturationSpinodalAndFreezingDensities) {
    const fdravel::eos::Equation& eq = Eq(GetParam());
    fdravel::phase::StandingEvaluator standing(eq);
    for (double T : {0.75, 0.9, 1.0, 1.2}) {
        const fdravel::phase::SaturationState sat = fdravel::phase::Saturation(eq, T);
        const fdravel::phase::Spinodal spin = *fdravel::phase::FindSpinodal(eq, T);
        ExpectStanding(standing, T, sat.rhoVap * kBelow, kVapour, "below the saturated vapour");
        ExpectStanding(standing, T, sat.rhoVap * kAbove, kMetastableTwoPhase, "above the saturated vapour");
        ExpectStanding(standing, T, spin.rhoVap * kBelow, kMetastableTwoPhase, "below the vapour spinodal");
        ExpectStanding(standing, T, spin.rhoVap * kAbove, kUnstableTwoPhase, "above the vapour spinodal");
        ExpectStanding(standing, T, spin.rhoLiq * kBelow, kUnstableTwoPhase, "below the liquid spinodal");
        ExpectStanding(standing, T, spin.rhoLiq * kAbove, kMetastableTwoPhase, "above the liquid spinodal");
        ExpectStanding(standing, T, sat.rhoLiq * kBelow, kMetastableTwoPhase, "below the saturated liquid");
        ExpectStanding(standing, T, sat.rhoLiq * kAbove, kLiquid, "above the saturated liquid");
        ExpectStanding(standing, T, fdravel::phase::FreezingDensity(T) * kBelow, kLiquid, "below freezing");
        ExpectStanding(standing, T, fdravel::phase::FreezingDensity(T) * kAbove, kFluidSolid, "above freezing");
        ExpectStanding(standing, T, fdravel::phase::MeltingDensity(T) * kBelow, kFluidSolid, "below melting");
        ExpectStanding(standing, T, fdravel::phase::MeltingDensity(T) * kAbove, kSolid, "above melting");
    }
    // At and above the equation's own T_c: supercritical, up to freezing.
    const fdravel::phase::CriticalPoint c = fdravel::phase::FindCriticalPoint(eq);
    ExpectStanding(standing, c.T, c.rho, kSupercritical, "at the critical point");
    ExpectStanding(standing, c.T * kAbove, 0.5 * c.rho, kSupercritical, "just above T_c");
    ExpectStanding(standing, c.T * 0.999, c.rho, kUnstableTwoPhase, "just below T_c");
    ExpectStanding(standing, 3.0, fdravel::phase::FreezingDensity(3.0) * kBelow, kSupercritical, "below freezing at T* = 3");
    ExpectStanding(standing, 3.0, fdravel::phase::FreezingDensity(3.0) * kAbove, kFluidSolid, "above freezing at T* = 3");
}

INSTANTIATE_TEST_SUITE_P(Registry, StandingOfEveryEquation, testing::Values("ree", "nicolas", "jzg", "kn", "thol"));

// Rule 3 of standing.h on the checked bounds (FindVapourLiquidBounds).
Expected ByTheCheckedBounds(const fdravel::phase::VapourLiquidBounds& b, double rho) {
    if (rho <= b.rhoVap) return kVapour;
    if (rho >= b.rhoLiq) return kLiquid;
    if (rho < b.spinodalVap || rho > b.spinodalLiq) return kMetastableTwoPhase;
    return kUnstableTwoPhase;
}

class StandingAgainstCheckedBounds : public testing::TestWithParam<const char*> {};

// A batch whose temperature changes from state to state, as a scan spread
// over the fluid has it: the evaluator reads the table's densities for states
// clear of every boundary and the checked bounds for the others; either way
// its answer is the rule on the checked bounds. The states: 40 subcritical
// temperatures above the triple point, 150 densities each, and at each of the
// four checked densities x the state itself, its neighbouring doubles and
// x (1 +- 5e-6) and x (1 +- 2e-5), inside and outside the evaluator's band.
// Solid states (full potential, at or above freezing) are left out.
TEST_P(StandingAgainstCheckedBounds, SpreadBatchGivesTheCheckedAnswer) {
    const fdravel::eos::Equation& eq = Eq(GetParam());
    const double Tc = fdravel::phase::FindCriticalPoint(eq).T;
    std::vector<double> temperatures;
    std::vector<fdravel::phase::VapourLiquidBounds> bounds;
    std::vector<std::vector<double>> densities;
    for (int i = 0; i < 40; ++i) {
        const double T = 0.7 + (0.995 * Tc - 0.7) * i / 39;
        const fdravel::phase::VapourLiquidBounds b = fdravel::phase::FindVapourLiquidBounds(eq, T);
        std::vector<double> rho;
        for (int j = 1; j <= 150; ++j) rho.push_back(1.05 * j / 150);
        for (double x : {b.rhoVap, b.rhoLiq, b.spinodalVap, b.spinodalLiq}) {
            for (double f : {1 - 2e-5, 1 - 5e-6, 1 + 5e-6, 1 + 2e-5}) rho.push_back(x * f);
            rho.push_back(x);
            rho.push_back(std::nextafter(x, 0.0));
            rho.push_back(std::nextafter(x, 2.0));
        }
        temperatures.push_back(T);
        bounds.push_back(b);
        densities.push_back(rho);
    }
    fdravel::phase::StandingEvaluator standing(eq);
    int compared = 0;
    for (std::size_t k = 0; k < densities[0].size(); ++k) {
        for (std::size_t i = 0; i < temperatures.size(); ++i) {
            const double T = temperatures[i], rho = densities[i][k];
            if (fdravel::phase::HasFullPotentialSolid(eq) && rho >= fdravel::phase::FreezingDensity(T)) continue;
            ExpectStanding(standing, T, rho, ByTheCheckedBounds(bounds[i], rho), "spread batch");
            ++compared;
        }
    }
    EXPECT_GT(compared, 4000);
}

INSTANTIATE_TEST_SUITE_P(Registry, StandingAgainstCheckedBounds,
                         testing::Values("ree", "nicolas", "jzg", "kn", "thol", "ljts", "pets"));

// Below the triple point the liquid is supercooled; the vapour keeps its
// rule against the extrapolated saturation; the solid's densities are those
// at the triple point.
TEST(Standing, BelowTheTriplePoint) {
    const fdravel::eos::Equation& thol = Eq("thol");
    fdravel::phase::StandingEvaluator standing(thol);
    const double T = 0.6935;  // thol's saturated liquid is just below freezing at T_t there
    const fdravel::phase::SaturationState sat = fdravel::phase::Saturation(thol, T);
    const double freezing = fdravel::phase::FreezingDensity(fdravel::phase::kTripleTemperature);
    ASSERT_LT(sat.rhoLiq, freezing);
    ExpectStanding(standing, T, sat.rhoLiq * kAbove, kSupercooled, "above the saturated liquid");
    ExpectStanding(standing, T, freezing * kAbove, kFluidSolid, "above freezing at T_t");
    ExpectStanding(standing, 0.65, fdravel::phase::Saturation(thol, 0.65).rhoVap * kBelow, kVapour, "below the vapour");
    ExpectStanding(standing, 0.65, fdravel::phase::Saturation(thol, 0.65).rhoVap * kAbove, kMetastableTwoPhase,
                   "above the vapour");
    ExpectStanding(standing, 0.5, 0.9, kFluidSolid, "the issue's state");
    ExpectStanding(standing, 0.5, fdravel::phase::MeltingDensity(fdravel::phase::kTripleTemperature) * kAbove, kSolid, "solid at 0.5");
}

TEST(Standing, InRangeFollowsTheStatedBounds) {
    const fdravel::eos::Equation& thol = Eq("thol");
    // thol: 0.5 < T/T_c < 7, p/p_c <= 500 in the abstract, with T_c = 1.32 and
    // p_c = 0.13006: 0.66 <= T* <= 9.24, p* <= 65.03.
    EXPECT_TRUE(fdravel::phase::FindStanding(thol, 0.66, 0.01).inRange);
    EXPECT_FALSE(fdravel::phase::FindStanding(thol, 0.659, 0.01).inRange);
    EXPECT_TRUE(fdravel::phase::FindStanding(thol, 9.24, 0.5).inRange);
    EXPECT_FALSE(fdravel::phase::FindStanding(thol, 9.25, 0.5).inRange);
    // p* = 65.03 lies between these densities at T* = 5 (thol: p* = 65.06 at 1.2).
    EXPECT_LT(fdravel::eos::Pressure(thol, 5, 1.19), 65.03);
    EXPECT_TRUE(fdravel::phase::FindStanding(thol, 5, 1.19).inRange);
    EXPECT_GT(fdravel::eos::Pressure(thol, 5, 1.21), 65.03);
    EXPECT_FALSE(fdravel::phase::FindStanding(thol, 5, 1.21).inRange);
    // jzg: 0.7 <= T* <= 6.
    EXPECT_FALSE(fdravel::phase::FindStanding(Eq("jzg"), 6.5, 0.5).inRange);
    EXPECT_TRUE(fdravel::phase::FindStanding(Eq("jzg"), 5.5, 0.5).inRange);
}

// The table for thol, through ljstate props --tsv --standing.
TEST(PropsStanding, TholTable) {
    const std::string input = "1.0 0.01\n1.0 0.03\n1.0 0.3\n1.0 0.75\n1.0 0.95\n1.0 1.05\n2.0 0.5\n";
    const CommandRun r = RunModelCommand({"props", "--eos", "thol", "--tsv", "--standing", "-"}, input);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = Split(r.out, '\n');
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0],
              "eos\tT\trho\tp\tZ\ta_r\tu_r\ts_r\tmu_r\th\tcv\tcp\tw\tkappa_T\talpha_p\tmu_JT\tB2\tphase\tstability\t"
              "in_range");
    const char* expected[][2] = {{"vapour", "stable"},        {"two-phase", "metastable"}, {"two-phase", "unstable"},
                                 {"liquid", "stable"},        {"fluid-solid", "metastable"},
                                 {"solid", "metastable"},     {"supercritical", "stable"}};
    for (int i = 0; i < 7; ++i) {
        const std::vector<std::string> f = Split(lines[i + 1], '\t');
        ASSERT_EQ(f.size(), 20u);
        EXPECT_EQ(f[17], expected[i][0]) << lines[i + 1];
        EXPECT_EQ(f[18], expected[i][1]) << lines[i + 1];
        EXPECT_EQ(f[19], "yes") << lines[i + 1];
    }
}

// Without --standing the rows are those of before, and one line on standard
// error counts the rows that are not stable or not in range.
TEST(PropsStanding, PlainTsvUnchangedWithOneNote) {
    const std::string input = "1.0 0.01\n1.0 0.3\n0.5 0.9\n";
    const CommandRun plain = RunModelCommand({"props", "--eos", "thol", "--tsv", "-"}, input);
    ASSERT_EQ(plain.status, 0);
    const CommandRun with = RunModelCommand({"props", "--eos", "thol", "--tsv", "--standing", "-"}, input);
    const std::vector<std::string> p = Split(plain.out, '\n'), w = Split(with.out, '\n');
    ASSERT_EQ(p.size(), w.size());
    EXPECT_EQ(p[0], "eos\tT\trho\tp\tZ\ta_r\tu_r\ts_r\tmu_r\th\tcv\tcp\tw\tkappa_T\talpha_p\tmu_JT\tB2");
    for (std::size_t i = 1; i + 1 < p.size(); ++i) {
        EXPECT_EQ(Split(p[i], '\t').size(), 17u);
        EXPECT_EQ(w[i].substr(0, p[i].size() + 1), p[i] + '\t');
    }
    EXPECT_EQ(plain.err,
              "ljstate: 2 of 3 rows are not stable or outside their equation's stated range; --standing shows which\n");
    EXPECT_EQ(with.err, "");
    // All stable and in range: no note.
    EXPECT_EQ(RunModelCommand({"props", "--eos", "thol", "--tsv", "-"}, "1.0 0.01\n2 0.5\n").err, "");
    // One state, as operands.
    EXPECT_EQ(RunModelCommand({"props", "--eos", "thol", "--tsv", "1.0", "0.3"}).err,
              "ljstate: 1 of 1 rows are not stable or outside their equation's stated range; --standing shows which\n");
}

// Far below any range no equilibrium is found to classify by: the row keeps
// its numbers, phase and stability are empty, in_range is still answered.
TEST(PropsStanding, UnclassifiedStatesKeepTheirRow) {
    const CommandRun r = RunModelCommand({"props", "--eos", "kn,thol", "--tsv", "--standing", "0.01", "0.1"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Split(r.out, '\n');
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].substr(lines[1].size() - 6), "\t\t\tyes");  // kn: no bound set
    EXPECT_EQ(lines[2].substr(lines[2].size() - 5), "\t\t\tno");   // thol: T* < 0.66
    const CommandRun readable = RunModelCommand({"props", "--eos", "thol", "0.01", "0.1"});
    EXPECT_EQ(readable.status, 0);
    EXPECT_NE(readable.out.find("No phase for thol: thol has no vapour-liquid coexistence at T* = 0.01"),
              std::string::npos)
        << readable.out;
}

TEST(PropsStanding, ReadableTableHasThreeRows) {
    const CommandRun r = RunModelCommand({"props", "--eos", "kn,thol", "0.5", "0.9"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\nphase              fluid-solid"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nstability          metastable"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nin range           yes"), std::string::npos) << r.out;  // kn: no bound set
    EXPECT_NE(r.out.find("Outside the stated range: thol"), std::string::npos) << r.out;
    EXPECT_EQ(RunModelCommand({"props", "--standing", "1", "0.5"}).status, 2);
}

}  // namespace
