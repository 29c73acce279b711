// ljstate eos and props in-process: the exact header, the numbers of the
// property set, the outside-range line, refused states and unknown names.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "model_command_run.h"
#include "properties.h"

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
        const eos::Properties p = eos::ComputeProperties(*eos::FindEquation(names[row]), 1.5, 0);
        for (std::size_t k = 0; k < eos::kPropertyKeys.size(); ++k) {
            const double expected = p.*eos::kPropertyKeys[k].member;
            SCOPED_TRACE(std::string(eos::kPropertyKeys[k].key));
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
    // Thol et al. state T* <= 9, jzg's fit reaches T* = 6; the other three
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
                    Refusal{{"--eos", "thol,vdw", "1", "1"}, "", 2, "unknown equation 'vdw'; valid: " + eos::EquationNames()},
                    Refusal{{"1"}, "", 2, "props needs T and RHO"},
                    Refusal{{"-"}, "", 2, "needs --tsv"},
                    Refusal{{"--tsv", "-"}, "# T RHO\n1 0.5\n\n1.2 -0.5\n", 1, "line 4: ρ* = -0.5 is negative"}));

TEST(EosCommand, ListsEveryEquationWithItsDoi) {
    const CommandRun r = RunModelCommand({"eos", "--tsv"});
    ASSERT_EQ(r.status, 0);
    const std::vector<std::string> lines = Split(r.out, '\n');
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "eos\tname\tcitation\tdoi\tTmin\tTmax\trho_max\tp_max\trange\trange_source");
    const char* expected[][2] = {{"ree", "10.1063/1.439940"},
                                 {"nicolas", "10.1080/00268977900101051"},
                                 {"jzg", "10.1080/00268979300100411"},
                                 {"kn", "10.1016/0378-3812(94)80001-4"},
                                 {"thol", "10.1063/1.4945000"}};
    for (int i = 0; i < 5; ++i) {
        const std::vector<std::string> f = Split(lines[i + 1], '\t');
        ASSERT_EQ(f.size(), 10u);
        EXPECT_EQ(f[0], expected[i][0]);
        EXPECT_EQ(f[3], expected[i][1]);
        // Every equation says what its range rests on.
        EXPECT_FALSE(f[8].empty()) << f[0];
        EXPECT_FALSE(f[9].empty()) << f[0];
    }
    // Thol et al. bound pressure: p* <= 65 (their range of validity).
    EXPECT_EQ(Split(lines[5], '\t')[7], "65");
}

TEST(EosCommand, ReadableListingShowsRangeAndSourceOfEveryEquation) {
    const CommandRun r = RunModelCommand({"eos"});
    ASSERT_EQ(r.status, 0);
    for (const eos::Equation& e : eos::Equations()) {
        EXPECT_NE(r.out.find("range: " + std::string(e.info.range.text) + "\n"), std::string::npos) << e.Name();
        EXPECT_NE(r.out.find("range source: " + std::string(e.info.range.source) + "\n"), std::string::npos)
            << e.Name();
    }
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
    std::string expected;
    for (const eos::Equation& eq : eos::Equations()) {
        expected += "line 1: " + std::string(eq.Name()) + ": no real value (not a number) of α_r at T* = 1e-300, ρ* = 0.1\n";
    }
    EXPECT_EQ(batch.err, expected);

    const CommandRun density = RunModelCommand({"density", "--tsv", "-"}, "1e-300 0.1\n");
    EXPECT_EQ(density.status, 1);
    std::vector<std::string> lines = Split(density.err, '\n');
    ASSERT_EQ(lines.back(), "");
    lines.pop_back();
    ASSERT_EQ(lines.size(), eos::Equations().size()) << density.err;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind("line 1: " + std::string(eos::Equations()[i].Name()) + ": ", 0), 0u) << lines[i];
    }
}
