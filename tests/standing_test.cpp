// The solid-fluid boundary (phase/solid_fluid.h, ljstate melting) against the
// check values of Mastny and de Pablo's Eqs. 20 and 21.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model_command_run.h"
#include "number_text.h"
#include "properties.h"
#include "solid_fluid.h"

namespace {

const eos::Equation& Eq(const char* name) { return *eos::FindEquation(name); }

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
        const double T = ReadNumber(f[0], "T");
        EXPECT_EQ(T, expected[i][0]);
        EXPECT_NEAR(ReadNumber(f[2], "rho_fluid"), expected[i][1], 1e-9 * expected[i][1]);
        EXPECT_NEAR(ReadNumber(f[3], "rho_solid"), expected[i][2], 1e-9 * expected[i][2]);
        // The melting pressure is thol's pressure at the freezing density.
        EXPECT_EQ(ReadNumber(f[1], "p_melt"), eos::Pressure(Eq("thol"), T, ReadNumber(f[2], "rho_fluid")));
    }
}

TEST(MeltingLine, SolidDenserThanFluidAndPressureRisingWithTemperature) {
    double lastP = 0;
    for (double T = phase::kTripleTemperature; T <= 6.0; T += 0.05) {
        const phase::MeltingState s = phase::Melting(T);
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

}  // namespace
