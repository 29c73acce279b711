// ljstate eos and props in-process: the exact header, the numbers of the
// property set, the outside-range line, refused states and unknown names.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/model_command_run.h"
#include "fdravel/eos/registry.h"
#include "fdravel/eos/properties.h"

namespace {

constexpr const char* kHeader =
    "eos\tT\trho\tp\tZ\ta_r\tu_r\ts_r\tmu_r\th\tcv\tcp\tw\tkappa_T\talpha_p\tmu_JT\tB2";

// Each field reads back to the very double of the property set; a property
// without a real value is an empty field.
TEST(PropsCommand, TsvRowsAreThePropertySetInListOrder) {
    const CommandRun r = RunModelCommand({"props", "--eos", "thol,ree", "--tsv", "1.5", "0"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Split(r.out, '\n');
    ASSERT_EQ(lines.size(), 4u);  // header, two rows, the empty rest after the last line end
    EXPECT_EQ(lines[0], kHeader);
    const char* names[] = {"thol", "ree"};
    for (int row = 0; row < 2; ++row) {
        const std::vector<std::string> fields = Split(lines[row + 1], '\t');
        ASSERT_EQ(fields.size(), 17u);
        EXPECT_EQ(fields[0], names[row]);
        EXPECT_EQ(fields[1], "1.5");
        EXPECT_EQ(fields[2], "0");
        const fdravel::eos::Properties p = fdravel::eos::ComputeProperties(*fdravel::eos::FindEquation(names[row]), 1.5, 0);
        for (std::size_t k = 0; k < fdravel::eos::kPropertyKeys.size(); ++k) {
            const double expected = p.*fdravel::eos::kPropertyKeys[k].member;
            SCOPED_TRACE(std::string(fdravel::eos::kPropertyKeys[k].key));
            if (std::isnan(expected)) {
                EXPECT_EQ(fields[3 + k], "");
            } else {
                EXPECT_EQ(std::stod(fields[3 + k]), expected);
            }
        }
        // At rho* = 0: kappa_T has no finite value, Z is exactly 1.
        EXPECT_EQ(fields[13], "");
        EXPECT_EQ(fields[4], "1");
    }
}

TEST(PropsCommand, NamesTheEquationsOutsideTheirStatedRange) {
    // Thol et al. state T* <= 9.24, jzg's fit reaches T* = 6; the other three
    // set no bound.
    const CommandRun inside = RunModelCommand({"props", "5.5", "0.5"});
    EXPECT_EQ(inside.status, 0);
    EXPECT_EQ(inside.out.find("Outside"), std::string::npos);
    const CommandRun jzgOnly = RunModelCommand({"props", "8", "0.5"});
    EXPECT_NE(jzgOnly.out.find("Outside the stated range: jzg (0.7 <= T* <= 6"), std::string::npos) << jzgOnly.out;
    EXPECT_EQ(jzgOnly.out.find("thol ("), std::string::npos) << jzgOnly.out;
    const CommandRun outside = RunModelCommand({"props", "10", "0.5"});
    EXPECT_EQ(outside.status, 0);
    EXPECT_NE(outside.out.find(", thol ("), std::string::npos) << outside.out;
}

struct Refusal {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string message;
};

class PropsRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(PropsRefuses, WithAClearMessage) {
    const Refusal& c = GetParam();
    std::vector<std::string> words{"props"};
    words.insert(words.end(), c.args.begin(), c.args.end());
    const CommandRun r = RunModelCommand(words, c.input);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PropsRefuses,
    testing::Values(Refusal{{"1.2", "-0.5"}, "", 1, "ρ* = -0.5 is negative"},
                    Refusal{{"0", "0.5"}, "", 1, "T* = 0 is not positive"},
                    Refusal{{"nan", "0.5"}, "", 1, "T* = nan is not finite"},
                    Refusal{{"1.2", "abc"}, "", 1, "ρ* = 'abc' is not a number"},
                    Refusal{{"--eos", "thol,vdw", "1", "1"}, "", 2, "unknown equation 'vdw'; valid: " + fdravel::eos::EquationNames() + ", lj-full, lj-ts or all"},
                    Refusal{{"1"}, "", 2, "props needs T and RHO"},
                    // Numbers the reader cannot take say why.
                    Refusal{{"1e400", "0.5"}, "", 1, "ljstate: T* = '1e400' is out of range: larger than a double holds"},
                    Refusal{{"1", "1e-400"}, "", 1, "ljstate: ρ* = '1e-400' is out of range: closer to 0 than a double holds"},
                    Refusal{{"1,0", "0,8"}, "", 1, "ljstate: T* = '1,0' is not a number: the decimal separator is '.'\n"},
                    Refusal{{"--tsv", "-"}, "1 0,8\n", 1, "line 1: ρ* = '0,8' is not a number: the decimal separator is '.'\n"},
                    // An equation given where a number belongs.
                    Refusal{{"thol", "1.0", "0.8"}, "", 2, "ljstate: 'thol' names equations of state, which are chosen with --eos: --eos thol\n"},
                    Refusal{{"1.0", "lj-ts"}, "", 2, "--eos lj-ts\n"},
                    Refusal{{"-"}, "", 2, "needs --tsv"},
                    Refusal{{"--tsv", "-"}, "# T RHO\n1 0.5\n\n1.2 -0.5\n", 1, "line 4: ρ* = -0.5 is negative"}));

TEST(EosCommand, ListsEveryEquationWithItsDoiAndPotential) {
    const CommandRun r = RunModelCommand({"eos", "--tsv"});
    ASSERT_EQ(r.status, 0);
    const std::vector<std::string> lines = Split(r.out, '\n');
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "eos\tname\tcitation\tdoi\tTmin\tTmax\trho_max\tp_max\trange\trange_source\tpotential");
    const char* expected[][3] = {{"ree", "10.1063/1.439940", "lj-full"},
                                 {"nicolas", "10.1080/00268977900101051", "lj-full"},
                                 {"jzg", "10.1080/00268979300100411", "lj-full"},
                                 {"kn", "10.1016/0378-3812(94)80001-4", "lj-full"},
                                 {"thol", "10.1063/1.4945000", "lj-full"},
                                 {"ljts", "10.1007/s10765-014-1764-4", "lj-ts"},
                                 {"pets", "10.1080/00268976.2018.1447153", "lj-ts"}};
    for (int i = 0; i < 7; ++i) {
        const std::vector<std::string> f = Split(lines[i + 1], '\t');
        ASSERT_EQ(f.size(), 11u);
        EXPECT_EQ(f[0], expected[i][0]);
        EXPECT_EQ(f[3], expected[i][1]);
        EXPECT_EQ(f[10], expected[i][2]);
        // Every equation says what its range rests on.
        EXPECT_FALSE(f[8].empty()) << f[0];
        EXPECT_FALSE(f[9].empty()) << f[0];
    }
    // Thol et al. bound pressure: p/p_c <= 500, p* <= 65.03 (their abstract).
    EXPECT_EQ(Split(lines[5], '\t')[7], "65.03");
}

TEST(EosCommand, ReadableListingShowsRangeAndSourceOfEveryEquation) {
    const CommandRun r = RunModelCommand({"eos"});
    ASSERT_EQ(r.status, 0);
    for (const fdravel::eos::Equation& e : fdravel::eos::Equations()) {
        EXPECT_NE(r.out.find("range: " + std::string(e.info.range.text) + "\n"), std::string::npos) << e.Name();
        EXPECT_NE(r.out.find("range source: " + std::string(e.info.range.source) + "\n"), std::string::npos)
            << e.Name();
    }
    const CommandRun text = RunModelCommand({"eos"});
    EXPECT_NE(text.out.find("potential: lj-ts (Lennard-Jones truncated and shifted at 2.5 sigma)"), std::string::npos);
}

// Without --eos the five equations of the full potential, as before there
// were others; all, a potential's key and names may be mixed in one list.
TEST(PropsCommand, EquationListsByNameAndPotential) {
    const struct {
        std::vector<std::string> eos;  // none: no --eos
        std::vector<std::string> rows;
    } cases[] = {
        {{}, {"ree", "nicolas", "jzg", "kn", "thol"}},
        {{"--eos", "lj-full"}, {"ree", "nicolas", "jzg", "kn", "thol"}},
        {{"--eos", "lj-ts"}, {"ljts", "pets"}},
        {{"--eos", "all"}, {"ree", "nicolas", "jzg", "kn", "thol", "ljts", "pets"}},
        {{"--eos", "pets,lj-full"}, {"pets", "ree", "nicolas", "jzg", "kn", "thol"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words{"props", "--tsv"};
        words.insert(words.end(), c.eos.begin(), c.eos.end());
        words.insert(words.end(), {"1", "0.5"});
        const CommandRun r = RunModelCommand(words);
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<std::string> lines = Split(r.out, '\n');
        lines.pop_back();
        std::vector<std::string> names;
        for (std::size_t i = 1; i < lines.size(); ++i) names.push_back(Split(lines[i], '\t')[0]);
        EXPECT_EQ(names, c.rows) << testing::PrintToString(c.eos);
    }
}

// A list that mixes potentials says which row is which: a column
// "potential" after "eos" (a row under the names in the readable table);
// one potential alone keeps today's columns.
TEST(PropsCommand, MixedPotentialsGetAPotentialColumn) {
    const CommandRun mixed = RunModelCommand({"props", "--tsv", "--eos", "thol,ljts", "1", "0.5"});
    ASSERT_EQ(mixed.status, 0) << mixed.err;
    const std::vector<std::string> lines = Split(mixed.out, '\n');
    EXPECT_EQ(lines[0], "eos\tpotential" + std::string(kHeader).substr(3));
    EXPECT_EQ(Split(lines[1], '\t')[1], "lj-full");
    EXPECT_EQ(Split(lines[2], '\t')[1], "lj-ts");
    EXPECT_EQ(Split(lines[2], '\t').size(), 18u);
    const CommandRun single = RunModelCommand({"props", "--tsv", "--eos", "lj-ts", "1", "0.5"});
    EXPECT_EQ(Split(single.out, '\n')[0], kHeader);
    const CommandRun readable = RunModelCommand({"props", "--eos", "thol,ljts", "1", "0.5"});
    const std::vector<std::string> rows = Split(readable.out, '\n');
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[1].substr(0, 9), "potential");
    EXPECT_NE(rows[1].find("lj-full"), std::string::npos);
    EXPECT_NE(rows[1].find("lj-ts"), std::string::npos);
}

}  // namespace

namespace {

// The long-range corrections at r_c = 2.5 and rho* = 0.8 from the formulas of
// Allen and Tildesley (2017), evaluated independently: -0.42834648165309,
// -0.68441735413769 and -0.85669296330618, to 1e-12 relative.
TEST(LrcCommand, TailCorrectionsAtTheUsualCutOff) {
    const CommandRun r = RunModelCommand({"lrc", "--rc", "2.5", "--tsv", "0.8", "0"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Split(r.out, '\n');
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "rc\trho\tu_lrc\tp_lrc\tmu_lrc");
    const std::vector<std::string> f = Split(lines[1], '\t');
    ASSERT_EQ(f.size(), 5u);
    EXPECT_EQ(f[0], "2.5");
    EXPECT_EQ(f[1], "0.8");
    const double expected[] = {-0.42834648165309, -0.68441735413769, -0.85669296330618};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(std::stod(f[2 + i]), expected[i], 1e-12 * std::abs(expected[i]));
    EXPECT_EQ(lines[2], "2.5\t0\t0\t0\t0");
    // u scales with rho and p with rho^2; r_c -> infinity takes both to 0.
    const CommandRun twice = RunModelCommand({"lrc", "--rc", "2.5", "--tsv", "1.6"});
    const std::vector<std::string> g = Split(Split(twice.out, '\n')[1], '\t');
    EXPECT_NEAR(std::stod(g[2]), 2 * expected[0], 1e-12);
    EXPECT_NEAR(std::stod(g[3]), 4 * expected[1], 1e-12);
    const CommandRun far = RunModelCommand({"lrc", "--rc", "1e6", "--tsv", "0.8"});
    EXPECT_LT(std::abs(std::stod(Split(Split(far.out, '\n')[1], '\t')[2])), 1e-17);
}

// Corrections beyond the double range: r_c^-9 overflows below about
// r_c = 5e-35 (u_lrc, and p_lrc with it), rho*^2 above about 1.3e154
// (p_lrc alone). Each is reported naming the correction and the state, exit
// status 1, and no field is left empty; the other densities are printed.
TEST(LrcCommand, AnOverflowIsReportedNamingTheCorrection) {
    const struct {
        const char* rc;
        const char* rho;
        const char* message;
    } cases[] = {
        {"1e-40", "0.8", "ljstate: arithmetic overflow in u_lrc at r_c/σ = 1e-40, ρ* = 0.8\n"},
        {"2.5", "1e154", "ljstate: arithmetic overflow in p_lrc at r_c/σ = 2.5, ρ* = 1e+154\n"},
        {"1e-300", "1e-300", "ljstate: arithmetic overflow in u_lrc at r_c/σ = 1e-300, ρ* = 1e-300\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rc) + " " + c.rho);
        for (const bool tsv : {true, false}) {
            std::vector<std::string> words{"lrc", "--rc", c.rc, c.rho, "0"};
            if (tsv) words.push_back("--tsv");
            const CommandRun r = RunModelCommand(words);
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, c.message);
            // The row of rho* = 0 alone, whole.
            if (tsv) EXPECT_EQ(r.out, "rc\trho\tu_lrc\tp_lrc\tmu_lrc\n" + std::string(c.rc) + "\t0\t0\t0\t0\n");
            else EXPECT_EQ(Split(r.out, '\n').size(), 3u) << r.out;
        }
    }
    // At rho* = 0 every correction is 0 whatever r_c.
    const CommandRun none = RunModelCommand({"lrc", "--rc", "1e-40", "--tsv", "0"});
    EXPECT_EQ(none.status, 0) << none.err;
    EXPECT_EQ(none.out, "rc\trho\tu_lrc\tp_lrc\tmu_lrc\n1e-40\t0\t0\t0\t0\n");
}

TEST(LrcCommand, RefusesWhatIsNoCutOffOrDensity) {
    for (const char* rc : {"0", "-2.5", "inf", "nan", "x", ""}) {
        const CommandRun r = RunModelCommand({"lrc", "--rc", rc, "0.8"});
        EXPECT_EQ(r.status, 2) << rc;
        EXPECT_NE(r.err.find("--rc"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(RunModelCommand({"lrc", "0.8"}).status, 2);
    EXPECT_EQ(RunModelCommand({"lrc", "--rc", "2.5"}).status, 2);
    const CommandRun bad = RunModelCommand({"lrc", "--rc", "2.5", "0.8", "-1"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "ljstate: ρ* = -1 is negative\n");
    EXPECT_EQ(bad.out, "") << "nothing is printed when a density is refused";
}

}  // namespace

// A state where an equation's arithmetic has no finite result: the message
// names the equation, the quantity and the state point, in English; in a
// batch each failing equation gets a line of its own.
TEST(EvaluationFailures, NameTheEquationTheQuantityAndTheState) {
    const CommandRun single = RunModelCommand({"props", "--eos", "kn", "1e308", "1"});
    EXPECT_EQ(single.status, 1);
    EXPECT_EQ(single.err, "kn: no real value (not a number) of α_r at T* = 1e+308, ρ* = 1\n");

    const CommandRun batch = RunModelCommand({"props", "--tsv", "-"}, "1e-300 0.1\n");
    EXPECT_EQ(batch.status, 1);
    const std::vector<const fdravel::eos::Equation*> byDefault = fdravel::eos::SelectEquations(fdravel::eos::kDefaultEquationList);
    std::string expected;
    for (const fdravel::eos::Equation* eq : byDefault) {
        expected += "line 1: " + std::string(eq->Name()) + ": no real value (not a number) of α_r at T* = 1e-300, ρ* = 0.1\n";
    }
    EXPECT_EQ(batch.err, expected);

    // At T* = 1e160 alpha_r and p* are finite, but T*^2 in u_r overflows: the
    // property is named, in the readable table and in TSV alike, and no row
    // with empty cells is printed.
    for (const bool tsv : {false, true}) {
        std::vector<std::string> words{"props", "--eos", "thol", "1e160", "0.5"};
        if (tsv) words.push_back("--tsv");
        const CommandRun huge = RunModelCommand(words);
        EXPECT_EQ(huge.status, 1);
        EXPECT_EQ(huge.err.rfind("thol: arithmetic overflow in u_r at T* = 1e+160, ρ* = 0.5\n", 0), 0u) << huge.err;
        EXPECT_EQ(huge.out, tsv ? std::string(kHeader) + "\n" : "") << huge.out;
    }

    const CommandRun density = RunModelCommand({"density", "--tsv", "-"}, "1e-300 0.1\n");
    EXPECT_EQ(density.status, 1);
    std::vector<std::string> lines = Split(density.err, '\n');
    ASSERT_EQ(lines.back(), "");
    lines.pop_back();
    ASSERT_EQ(lines.size(), byDefault.size()) << density.err;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind("line 1: " + std::string(byDefault[i]->Name()) + ": ", 0), 0u) << lines[i];
    }
}
