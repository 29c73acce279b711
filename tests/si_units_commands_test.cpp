// ljstate's SI units, run in-process: --substance and --epsilon-k, --sigma,
// --molar-mass on props, saturation, critical, coexistence and melting, and
// ljstate substances.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fdravel/common/number_text.h"
#include "fdravel/eos/properties.h"
#include "fdravel/eos/registry.h"
#include "fdravel/phase/critical_point.h"
#include "fdravel/phase/saturation.h"
#include "fdravel/phase/solid_fluid.h"
#include "tests/model_command_run.h"

namespace {

constexpr double kBoltzmann = 1.380649e-23, kAvogadro = 6.02214076e23;  // exact SI values

std::vector<std::string> Fields(const std::string& line) { return Split(line, '\t'); }
std::vector<std::string> Lines(const std::string& s) {
    std::vector<std::string> lines = Split(s, '\n');
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}
double Number(const std::string& s) { return std::stod(s); }
double Relative(double a, double b) { return std::abs(a - b) / std::abs(b); }

// The critical point of thol for epsilon/k = 119.8 K, sigma = 3.405 A:
// T_c = T_c* eps/k, rho_c = rho_c*/(sigma^3 N_A), p_c = p_c* eps/sigma^3, in
// K, mol/L and MPa, to 1e-12.
TEST(SiUnitsCommands, CriticalPointOfGivenParameters) {
    const CommandRun r = RunModelCommand(
        {"critical", "--eos", "thol", "--epsilon-k", "119.8", "--sigma", "3.405", "--molar-mass", "39.948", "--tsv"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "eos\tTc[K]\trhoc[mol/L]\tpc[MPa]");
    const std::vector<std::string> f = Fields(lines[1]);
    const fdravel::phase::CriticalPoint c = fdravel::phase::FindCriticalPoint(*fdravel::eos::FindEquation("thol"));
    const double sigma = 3.405e-10;
    EXPECT_LT(Relative(Number(f[1]), 1.32000034698 * 119.8), 1e-11);  // the published T_c to its 12 digits
    EXPECT_LT(Relative(Number(f[1]), c.T * 119.8), 1e-12);
    EXPECT_LT(Relative(Number(f[2]), c.rho / (sigma * sigma * sigma * kAvogadro) / 1000), 1e-12);
    EXPECT_LT(Relative(Number(f[3]), c.p * kBoltzmann * 119.8 / (sigma * sigma * sigma) / 1e6), 1e-12);
}

// props reads T in K and rho in mol/L and writes each column with its unit;
// each equation takes its own potential's parameters (argon: lj-full 116.79 K,
// 3.3952 A; lj-ts 137.90 K, 3.3916 A).
TEST(SiUnitsCommands, PropsInSiUnitsUseEachPotentialsParameters) {
    const CommandRun r = RunModelCommand({"props", "--substance", "argon", "--eos", "thol,ljts", "--tsv", "100", "30"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              "eos\tpotential\tT[K]\trho[mol/L]\tp[MPa]\tZ\ta_r\tu_r[J/mol]\ts_r[J/(mol K)]\tmu_r[J/mol]\th[J/mol]\t"
              "cv[J/(mol K)]\tcp[J/(mol K)]\tw[m/s]\tkappa_T[1/MPa]\talpha_p[1/K]\tmu_JT[K/MPa]\tB2[L/mol]");
    const struct {
        const char* eos;
        double epsilonK, sigma;
    } kSets[] = {{"thol", 116.79, 3.3952}, {"ljts", 137.90, 3.3916}};
    for (std::size_t i = 0; i < 2; ++i) {
        const std::vector<std::string> f = Fields(lines[i + 1]);
        EXPECT_EQ(f[0], kSets[i].eos);
        EXPECT_EQ(f[2], "100");
        EXPECT_EQ(f[3], "30");
        const double s = kSets[i].sigma * 1e-10;
        const double T = 100 / kSets[i].epsilonK, rho = 30 * 1000 * s * s * s * kAvogadro;
        const fdravel::eos::Properties p = fdravel::eos::ComputeProperties(*fdravel::eos::FindEquation(kSets[i].eos), T, rho);
        EXPECT_LT(Relative(Number(f[4]), p.p * kBoltzmann * kSets[i].epsilonK / (s * s * s) / 1e6), 1e-12) << f[0];
        EXPECT_LT(Relative(Number(f[5]), p.Z), 1e-13) << f[0];
        EXPECT_LT(Relative(Number(f[7]), p.u_r * kBoltzmann * kAvogadro * kSets[i].epsilonK), 1e-12) << f[0];
    }
    // The readable table names the units and the parameters.
    const CommandRun table = RunModelCommand({"props", "--substance", "argon", "--eos", "thol", "100", "30"});
    EXPECT_NE(table.out.find("p [MPa]"), std::string::npos);
    EXPECT_NE(table.out.find("SI units for argon: lj-full ε/k = 116.79 K, σ = 3.3952 Å, M = 39.948 g/mol"),
              std::string::npos);
    EXPECT_NE(table.out.find("approximation"), std::string::npos);
}

// A batch reads "T RHO" lines in K and mol/L; a refused line names the
// units it was given in.
TEST(SiUnitsCommands, PropsBatchInSiUnits) {
    const CommandRun r =
        RunModelCommand({"props", "--substance", "xenon", "--eos", "kn", "--tsv", "-"}, "200 20\n-5 20\n200 -1\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Lines(r.out).size(), 2u);
    EXPECT_NE(r.err.find("line 2: T = -5 K is not positive"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 3: ρ = -1 mol/L is negative"), std::string::npos) << r.err;
}

// saturation, coexistence and melting: the reduced state's numbers, each
// converted; a temperature in K at or above T_c names it in reduced units
// and in K.
TEST(SiUnitsCommands, SaturationCoexistenceAndMeltingConvertEveryColumn) {
    const CommandRun sat = RunModelCommand({"saturation", "--substance", "krypton", "--eos", "kn", "--tsv", "150", "300"});
    EXPECT_EQ(sat.status, 1);
    const std::vector<std::string> lines = Lines(sat.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "eos\tT[K]\tp_sat[MPa]\trho_liq[mol/L]\trho_vap[mol/L]\tdh_vap[J/mol]\tmu_sat[J/mol]\tstability");
    const fdravel::phase::SaturationState s = fdravel::phase::Saturation(*fdravel::eos::FindEquation("kn"), 150 / 162.58);
    const std::vector<std::string> f = Fields(lines[1]);
    EXPECT_EQ(f[1], "150");
    EXPECT_LT(Relative(Number(f[5]), s.dhVap * kBoltzmann * kAvogadro * 162.58), 1e-12);
    EXPECT_EQ(f[7], "stable");
    EXPECT_NE(sat.err.find("(T = 300 K is T* = "), std::string::npos) << sat.err;

    const CommandRun curve = RunModelCommand({"coexistence", "--substance", "methane", "--eos", "thol", "--tsv",
                                              "--points", "3"});
    ASSERT_EQ(curve.status, 0) << curve.err;
    const std::vector<std::string> rows = Lines(curve.out);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(Fields(rows[0])[8], "rho_spin_vap[mol/L]");
    const fdravel::phase::CriticalPoint c = fdravel::phase::FindCriticalPoint(*fdravel::eos::FindEquation("thol"));
    EXPECT_LT(Relative(Number(Fields(rows[3])[1]), c.T * 148.55), 1e-15);

    const CommandRun melt = RunModelCommand({"melting", "--substance", "argon", "--tsv", "100"});
    ASSERT_EQ(melt.status, 0) << melt.err;
    EXPECT_EQ(Lines(melt.out)[0], "T[K]\tp_melt[MPa]\trho_fluid[mol/L]\trho_solid[mol/L]");
    const fdravel::phase::MeltingState m = fdravel::phase::Melting(100 / 116.79);
    const double sigma = 3.3952e-10;
    EXPECT_LT(Relative(Number(Fields(Lines(melt.out)[1])[3]), m.rhoSolid / (sigma * sigma * sigma * kAvogadro) / 1000),
              1e-12);
}

// Wrong combinations are usage errors (status 2) with the reason.
TEST(SiUnitsCommands, BadOptionsAreUsageErrors) {
    const struct {
        std::vector<std::string> words;
        const char* message;
    } kCases[] = {
        {{"critical", "--substance", "water"}, "unknown substance 'water'; valid: argon, krypton, xenon, methane, neon"},
        {{"critical", "--substance", "argon", "--sigma", "3"}, "exclude each other"},
        {{"critical", "--epsilon-k", "120", "--sigma", "3.4"}, "go together"},
        {{"critical", "--epsilon-k", "-120", "--sigma", "3.4", "--molar-mass", "40"},
         "--epsilon-k = '-120' is not a finite positive number"},
        {{"critical", "--substance", "methane", "--eos", "all"}, "methane has no Lennard-Jones parameter set for lj-ts"},
        {{"density", "--substance", "argon", "100", "1"}, "unknown option '--substance' for density"},
    };
    for (const auto& c : kCases) {
        const CommandRun r = RunModelCommand(c.words);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(SiUnitsCommands, SubstancesListsEverySetWithItsSource) {
    const CommandRun r = RunModelCommand({"substances", "--tsv"});
    ASSERT_EQ(r.status, 0);
    const std::vector<std::string> lines = Lines(r.out);
    EXPECT_EQ(lines[0], "substance\tformula\tpotential\tepsilon_k\tsigma\tmolar_mass\tsource\tdoi");
    EXPECT_EQ(lines[1], "argon\tAr\tlj-full\t116.79\t3.3952\t39.948\tJ. Vrabec, J. Stoll, H. Hasse, J. Phys. Chem. B 105, "
                        "12126 (2001)\t10.1021/jp012542o");
    EXPECT_EQ(lines.size(), 10u);
    const CommandRun table = RunModelCommand({"substances"});
    EXPECT_NE(table.out.find("approximation"), std::string::npos);
}

}  // namespace
