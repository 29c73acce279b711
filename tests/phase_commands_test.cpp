// ljstate critical, saturation, coexistence and density, run in-process: the
// exact TSV headers, numbers that read back as the solver's, the message for a
// temperature above T_c, and refused input.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "coexistence.h"
#include "command_line.h"
#include "critical_point.h"
#include "model_command_run.h"
#include "saturation.h"

namespace {

std::vector<std::string> Lines(const std::string& s) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = s.find('\n', start)) != std::string::npos; start = nl + 1) lines.push_back(s.substr(start, nl - start));
    return lines;
}

std::string Row(std::string_view eos, const std::vector<double>& numbers) {
    std::string row(eos);
    for (double x : numbers) row += '\t' + NumberText(x);
    return row;
}

const eos::Equation& Eq(const char* name) { return *eos::FindEquation(name); }

TEST(CriticalCommand, TsvRowsAreTheSolversNumbers) {
    const CommandRun r = RunModelCommand({"critical", "--tsv"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "eos\tTc\trhoc\tpc");
    for (std::size_t i = 0; i < eos::Equations().size(); ++i) {
        const eos::Equation& eq = eos::Equations()[i];
        const phase::CriticalPoint c = phase::FindCriticalPoint(eq);
        EXPECT_EQ(lines[i + 1], Row(eq.Name(), {c.T, c.rho, c.p}));
    }
    const CommandRun table = RunModelCommand({"critical", "--eos", "kn"});
    EXPECT_EQ(table.status, 0);
    EXPECT_EQ(table.out.find('\t'), std::string::npos);
    EXPECT_NE(table.out.find(NumberText(phase::FindCriticalPoint(Eq("kn")).T)), std::string::npos);
}

TEST(SaturationCommand, AboveTheCriticalTemperatureTheRestIsStillPrinted) {
    const CommandRun r = RunModelCommand({"saturation", "--eos", "kn,thol", "--tsv", "0.8", "1.33"});
    EXPECT_EQ(r.status, 1);
    const double tholTc = phase::FindCriticalPoint(Eq("thol")).T;
    EXPECT_EQ(r.err, "T* = 1.33 is above the critical temperature T_c = " + NumberText(tholTc) + " of thol\n");
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "eos\tT\tp_sat\trho_liq\trho_vap\tdh_vap\tmu_sat\tstability");
    const phase::SaturationState kn = phase::Saturation(Eq("kn"), 0.8);
    EXPECT_EQ(lines[1], Row("kn", {kn.T, kn.p, kn.rhoLiq, kn.rhoVap, kn.dhVap, kn.mu}) + "\tstable");
    EXPECT_EQ(lines[2].substr(0, 9), "thol\t0.8\t");
    EXPECT_EQ(lines[3].substr(0, 8), "kn\t1.33\t");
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
    const std::vector<phase::CoexistenceRow> curve = phase::CoexistenceCurve(Eq("jzg"), 5);
    for (int i = 0; i < 5; ++i) {
        const phase::CoexistenceRow& c = curve[i];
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

    const phase::SaturationState s = phase::Saturation(Eq("thol"), 1.0);
    const CommandRun sat = RunModelCommand({"density", "--eos", "thol", "--tsv", "1", NumberText(s.p)});
    EXPECT_EQ(sat.out, "eos\tT\tp\trho\tphase\n" + Row("thol", {1, s.p, s.rhoLiq}) + "\tsaturated liquid\n" +
                           Row("thol", {1, s.p, s.rhoVap}) + "\tsaturated vapour\n");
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

}  // namespace
