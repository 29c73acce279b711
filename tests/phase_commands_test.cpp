// ljstate critical, saturation, coexistence and density, run in-process: the
// exact TSV headers, numbers that read back as the solver's, the message for a
// temperature above T_c, and refused input.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fdravel/phase/coexistence.h"
#include "cli/command_line.h"
#include "fdravel/phase/critical_point.h"
#include "tests/model_command_run.h"
#include "fdravel/phase/saturation.h"
#include "fdravel/phase/standing.h"

namespace {

std::vector<std::string> Lines(const std::string& s) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = s.find('\n', start)) != std::string::npos; start = nl + 1) lines.push_back(s.substr(start, nl - start));
    return lines;
}

std::string Row(std::string_view eos, const std::vector<double>& numbers) {
    std::string row(eos);
    for (double x : numbers) row += '\t' + fdravel::NumberText(x);
    return row;
}

const fdravel::eos::Equation& Eq(const char* name) { return *fdravel::eos::FindEquation(name); }

// Without --eos the equations of the full potential, as before there were
// others.
TEST(CriticalCommand, TsvRowsAreTheSolversNumbers) {
    const CommandRun r = RunModelCommand({"critical", "--tsv"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    const std::vector<const fdravel::eos::Equation*> full = fdravel::eos::EquationsOf(fdravel::models::Potential::kFull);
    ASSERT_EQ(full.size(), 5u);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "eos\tTc\trhoc\tpc");
    for (std::size_t i = 0; i < full.size(); ++i) {
        const fdravel::phase::CriticalPoint c = fdravel::phase::FindCriticalPoint(*full[i]);
        EXPECT_EQ(lines[i + 1], Row(full[i]->Name(), {c.T, c.rho, c.p}));
    }
    const CommandRun table = RunModelCommand({"critical", "--eos", "kn"});
    EXPECT_EQ(table.status, 0);
    EXPECT_EQ(table.out.find('\t'), std::string::npos);
    EXPECT_NE(table.out.find(fdravel::NumberText(fdravel::phase::FindCriticalPoint(Eq("kn")).T)), std::string::npos);
}

// --eos all: every equation of the registry, each row naming its potential
// in a column after "eos"; a readable table has the same column.
TEST(CriticalCommand, AllEquationsSayWhichPotentialEachRowIs) {
    const CommandRun r = RunModelCommand({"critical", "--tsv", "--eos", "all"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), fdravel::eos::Equations().size() + 1);
    EXPECT_EQ(lines[0], "eos\tpotential\tTc\trhoc\tpc");
    for (std::size_t i = 0; i < fdravel::eos::Equations().size(); ++i) {
        const fdravel::eos::Equation& eq = fdravel::eos::Equations()[i];
        const fdravel::phase::CriticalPoint c = fdravel::phase::FindCriticalPoint(eq);
        const std::string eosAndPotential = std::string(eq.Name()) + "\t" + std::string(eq.info.PotentialKey());
        EXPECT_EQ(lines[i + 1], Row(eosAndPotential, {c.T, c.rho, c.p}));
    }
    const CommandRun table = RunModelCommand({"critical", "--eos", "kn,pets"});
    const std::vector<std::string> rows = Lines(table.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].substr(0, 15), "eos   potential");
    EXPECT_EQ(rows[2].substr(0, 13), "pets  lj-ts  ");
}

// Thol et al., Int. J. Thermophys. 36, 25 (2015): T_c = 1.086, rho_c = 0.319
// for the fluid truncated and shifted at 2.5 sigma.
TEST(CriticalCommand, TruncatedShiftedFluidByItsPotentialsKey) {
    const CommandRun r = RunModelCommand({"critical", "--tsv", "--eos", "lj-ts"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "eos\tTc\trhoc\tpc");
    const std::vector<std::string> ljts = Split(lines[1], '\t');
    ASSERT_EQ(ljts[0], "ljts");
    EXPECT_NEAR(std::stod(ljts[1]), 1.086, 5e-4);
    EXPECT_NEAR(std::stod(ljts[2]), 0.319, 5e-3);
    EXPECT_EQ(Split(lines[2], '\t')[0], "pets");
}

TEST(SaturationCommand, AboveTheCriticalTemperatureTheRestIsStillPrinted) {
    const CommandRun r = RunModelCommand({"saturation", "--eos", "kn,thol", "--tsv", "0.8", "1.33"});
    EXPECT_EQ(r.status, 1);
    const double tholTc = fdravel::phase::FindCriticalPoint(Eq("thol")).T;
    EXPECT_EQ(r.err, "thol: T* = 1.33 is at or above the critical temperature T_c = " + fdravel::NumberText(tholTc) + "\n");
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "eos\tT\tp_sat\trho_liq\trho_vap\tdh_vap\tmu_sat\tstability");
    const fdravel::phase::SaturationState kn = fdravel::phase::Saturation(Eq("kn"), 0.8);
    EXPECT_EQ(lines[1], Row("kn", {kn.T, kn.p, kn.rhoLiq, kn.rhoVap, kn.dhVap, kn.mu}) + "\tstable");
    EXPECT_EQ(lines[2].substr(0, 9), "thol\t0.8\t");
    EXPECT_EQ(lines[3].substr(0, 8), "kn\t1.33\t");
}

// --pressure: the rows of the pressures asked for, whose T's vapour pressure
// by `saturation` is that pressure to 1e-12; a pressure above p_c is
// reported and the rest still printed; no pressure at all is a usage error.
TEST(SaturationCommand, AtGivenPressures) {
    const CommandRun r = RunModelCommand({"saturation", "--eos", "thol", "--pressure", "--tsv", "0.05", "0.2", "0.01"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("thol: p* = 0.2 is at or above the critical pressure p_c = ", 0), 0u) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "eos\tT\tp_sat\trho_liq\trho_vap\tdh_vap\tmu_sat\tstability");
    for (const auto& [line, p] : {std::pair{lines[1], 0.05}, std::pair{lines[2], 0.01}}) {
        const std::vector<std::string> cells = Split(line, '\t');
        const double T = std::stod(cells[1]);
        const CommandRun back = RunModelCommand({"saturation", "--eos", "thol", "--tsv", cells[1]});
        const double pSat = std::stod(Split(Lines(back.out)[1], '\t')[2]);
        EXPECT_NEAR(pSat, p, 1e-12 * p) << "T* = " << T;
    }
    const CommandRun none = RunModelCommand({"saturation", "--pressure", "--tsv"});
    EXPECT_EQ(none.status, 2);
    const CommandRun negative = RunModelCommand({"saturation", "--pressure", "--", "-0.1"});
    EXPECT_EQ(negative.status, 1);
    EXPECT_EQ(negative.out, "");
}

// At T_c itself there is no saturation state either, and the message says
// so in the equation's form ("<eos>: ..."), not as if T* were above it.
TEST(SaturationCommand, AtTheCriticalTemperatureTheMessageSaysAtOrAbove) {
    const std::string Tc = fdravel::NumberText(fdravel::phase::FindCriticalPoint(Eq("thol")).T);
    for (const std::string& T : {Tc, std::string("2")}) {
        const CommandRun r = RunModelCommand({"saturation", "--eos", "thol", T});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "thol: T* = " + T + " is at or above the critical temperature T_c = " + Tc + "\n");
    }
}

// The temperatures that a fixed bound of 1e-12 on the pressures once refused
// for the two MBWR forms: every one answers, with the solver's numbers.
TEST(SaturationCommand, AnswersEveryTemperatureOfTheMbwrForms) {
    const struct {
        const char* eos;
        std::vector<std::string> temperatures;
    } cases[] = {{"jzg", {"0.703", "0.71586"}}, {"nicolas", {"0.6333", "0.6370", "0.72135", "0.7628", "0.77076"}}};
    for (const auto& c : cases) {
        std::vector<std::string> words = {"saturation", "--eos", c.eos, "--tsv"};
        words.insert(words.end(), c.temperatures.begin(), c.temperatures.end());
        const CommandRun r = RunModelCommand(words);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const std::vector<std::string> lines = Lines(r.out);
        ASSERT_EQ(lines.size(), c.temperatures.size() + 1) << c.eos;
        for (std::size_t i = 0; i < c.temperatures.size(); ++i) {
            const fdravel::phase::SaturationState s = fdravel::phase::Saturation(Eq(c.eos), std::stod(c.temperatures[i]));
            EXPECT_EQ(lines[i + 1], Row(c.eos, {s.T, s.p, s.rhoLiq, s.rhoVap, s.dhVap, s.mu}) + "\t" +
                                        std::string(fdravel::phase::StabilityName(fdravel::phase::SaturationStability(Eq(c.eos), s.T))));
        }
    }
}

// Below the triple point T_t = 0.694 (Mastny and de Pablo) the solid is the
// stable phase: the vapour-liquid equilibrium is metastable there.
TEST(SaturationCommand, RowsBelowTheTriplePointAreMetastable) {
    const CommandRun tsv = RunModelCommand({"saturation", "--eos", "thol", "--tsv", "0.69", "0.694", "0.8"});
    ASSERT_EQ(tsv.status, 0) << tsv.err;
    EXPECT_EQ(tsv.err, "");
    const std::vector<std::string> lines = Lines(tsv.out);
    ASSERT_EQ(lines.size(), 4u);
    const char* expected[] = {"\tmetastable", "\tstable", "\tstable"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i + 1].substr(lines[i + 1].rfind('\t')), expected[i]) << lines[i + 1];
    }
    const CommandRun readable = RunModelCommand({"saturation", "--eos", "kn,thol", "0.6", "0.8"});
    EXPECT_EQ(readable.status, 0);
    EXPECT_EQ(readable.out.find("metastable"), std::string::npos);
    EXPECT_EQ(readable.err,
              "ljstate: 2 rows lie below the triple point T_t = 0.694, where vapour and liquid are metastable (the "
              "solid is the stable phase)\n");
    EXPECT_EQ(RunModelCommand({"saturation", "--eos", "thol", "0.8"}).err, "");
}

TEST(SaturationCommand, RefusesTemperaturesThatAreNoState) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"0", "ljstate: T* = 0 is not positive\n"},
        {"-0.5", "ljstate: T* = -0.5 is not positive\n"},
        {"inf", "ljstate: T* = inf is not finite\n"},
        {"nan", "ljstate: T* = nan is not finite\n"},
        {"0.8x", "ljstate: T* = '0.8x' is not a number\n"},
    };
    for (const auto& c : cases) {
        const CommandRun r = RunModelCommand({"saturation", "0.9", c.text});
        EXPECT_EQ(r.status, 1) << c.text;
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, "") << "nothing is computed when an argument is refused";
    }
    EXPECT_EQ(RunModelCommand({"saturation"}).status, 2);
    EXPECT_EQ(RunModelCommand({"saturation", "--eos", "vdw", "0.9"}).status, 2);
}

TEST(CoexistenceCommand, RowsOfTheCurveWithSpinodals) {
    const CommandRun r = RunModelCommand({"coexistence", "--eos", "jzg", "--points", "5", "--tsv"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "eos\tT\tp_sat\trho_liq\trho_vap\tdh_vap\tmu_sat\trho_spin_liq\trho_spin_vap\tstability");
    const std::vector<fdravel::phase::CoexistenceRow> curve = fdravel::phase::CoexistenceCurve(Eq("jzg"), 5);
    for (int i = 0; i < 5; ++i) {
        const fdravel::phase::CoexistenceRow& c = curve[i];
        EXPECT_EQ(lines[i + 1], Row("jzg", {c.sat.T, c.sat.p, c.sat.rhoLiq, c.sat.rhoVap, c.sat.dhVap, c.sat.mu,
                                            c.rhoSpinLiq, c.rhoSpinVap}) +
                                "\tstable");
    }
    for (const char* bad : {"1", "0", "-3", "2.5", "x", "10001"}) {
        const CommandRun b = RunModelCommand({"coexistence", "--points", bad});
        EXPECT_EQ(b.status, 2) << bad;
        EXPECT_NE(b.err.find("--points"), std::string::npos);
        EXPECT_EQ(b.out, "");
    }
}

TEST(DensityCommand, PhasesAndTheSaturationLine) {
    const CommandRun r = RunModelCommand({"density", "--eos", "kn", "--tsv", "0.8", "0.1"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "eos\tT\tp\trho\tphase");
    EXPECT_EQ(lines[1].substr(0, 11), "kn\t0.8\t0.1\t");
    EXPECT_EQ(lines[1].substr(lines[1].size() - 7), "\tliquid");

    const fdravel::phase::SaturationState s = fdravel::phase::Saturation(Eq("thol"), 1.0);
    const CommandRun sat = RunModelCommand({"density", "--eos", "thol", "--tsv", "1", fdravel::NumberText(s.p)});
    EXPECT_EQ(sat.out, "eos\tT\tp\trho\tphase\n" + Row("thol", {1, s.p, s.rhoLiq}) + "\tsaturated liquid\n" +
                           Row("thol", {1, s.p, s.rhoVap}) + "\tsaturated vapour\n");
}

// Just below T_c, where the loop of the isotherm is within the rounding of
// p*: 1e-9 below kn's T_c at p* = 0.05 (issue 18's line) is vapour; and the
// saturation pressure of nicolas at T* = 0.7, whose liquid scatters by a few
// 1e-12 in p*, reads back as the saturation line.
TEST(DensityCommand, CloseToTheCriticalPointAndOnAnMbwrSaturationLine) {
    const CommandRun r = RunModelCommand({"density", "--eos", "kn", "--tsv", "-"}, "1.3396478254601481 0.05\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].substr(lines[1].size() - 7), "\tvapour");

    const fdravel::phase::SaturationState s = fdravel::phase::Saturation(Eq("nicolas"), 0.7);
    const CommandRun sat = RunModelCommand({"density", "--eos", "nicolas", "--tsv", "0.7", fdravel::NumberText(s.p)});
    EXPECT_EQ(sat.status, 0) << sat.err;
    EXPECT_EQ(sat.out, "eos\tT\tp\trho\tphase\n" + Row("nicolas", {0.7, s.p, s.rhoLiq}) + "\tsaturated liquid\n" +
                           Row("nicolas", {0.7, s.p, s.rhoVap}) + "\tsaturated vapour\n");
}

TEST(DensityCommand, BatchFromStandardInput) {
    const CommandRun r = RunModelCommand({"density", "--eos", "kn", "--tsv", "-"}, "0.8 0.001\n0.8 -1\n2 0.5\n0 1\n");
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "eos\tT\tp\trho\tphase");
    EXPECT_EQ(lines[1].substr(lines[1].size() - 7), "\tvapour");
    EXPECT_EQ(lines[2].substr(lines[2].size() - 14), "\tsupercritical");
    EXPECT_NE(r.err.find("line 2: p* = -1 is not positive"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 4: T* = 0 is not positive"), std::string::npos) << r.err;
    EXPECT_EQ(RunModelCommand({"density", "-"}).status, 2);
}

// --exact: every phase command asks the iterative solver instead of the
// superancillary tables, and prints its numbers.
TEST(PhaseCommands, ExactAsksTheIterativeSolver) {
    const fdravel::phase::CriticalPoint exact = fdravel::phase::FindCriticalPoint(Eq("thol"), fdravel::phase::Solver::Exact);
    const CommandRun c = RunModelCommand({"critical", "--tsv", "--exact", "--eos", "thol"});
    EXPECT_EQ(c.status, 0) << c.err;
    EXPECT_EQ(Lines(c.out).at(1), Row("thol", {exact.T, exact.rho, exact.p}));
    EXPECT_NE(exact.T, fdravel::phase::FindCriticalPoint(Eq("thol")).T);  // else this test could not fail

    const fdravel::phase::SaturationState s = fdravel::phase::Saturation(Eq("thol"), 1.31, fdravel::phase::Solver::Exact);
    const CommandRun sat = RunModelCommand({"saturation", "--tsv", "--exact", "--eos", "thol", "1.31"});
    EXPECT_EQ(sat.status, 0) << sat.err;
    EXPECT_EQ(Lines(sat.out).at(1), Row("thol", {s.T, s.p, s.rhoLiq, s.rhoVap, s.dhVap, s.mu}) + "\tstable");

    const std::vector<fdravel::phase::CoexistenceRow> curve = fdravel::phase::CoexistenceCurve(Eq("kn"), 3, fdravel::phase::Solver::Exact);
    const CommandRun coex = RunModelCommand({"coexistence", "--tsv", "--exact", "--eos", "kn", "--points", "3"});
    EXPECT_EQ(coex.status, 0) << coex.err;
    const fdravel::phase::CoexistenceRow& mid = curve[1];
    EXPECT_EQ(Lines(coex.out).at(2), Row("kn", {mid.sat.T, mid.sat.p, mid.sat.rhoLiq, mid.sat.rhoVap, mid.sat.dhVap,
                                                mid.sat.mu, mid.rhoSpinLiq, mid.rhoSpinVap}) +
                                         "\tstable");
}

}  // namespace
