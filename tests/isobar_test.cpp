// The isobar search: the files, and the fast scan against the literal one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "classic/faults.h"
#include "classic/isobar.h"
#include "classic/tables.h"
#include "tests/temp_dir.h"

namespace {

using IsobarFilesTest = TempDirTest;

TEST_F(IsobarFilesTest, StartTextGivesTheKnownRows) {
    const auto written = WriteIsobarFiles("0.1", dir());
    EXPECT_EQ(written, (std::vector<std::filesystem::path>{dir() / "IsoPNic0.1.dat", dir() / "IsoPRee0.1.dat"}));

    const auto nic = Lines("IsoPNic0.1.dat");
    ASSERT_EQ(nic.size(), 1u + 91u);
    EXPECT_EQ(nic[0], "# rho*  \tT*  \tp*(Nic)");
    EXPECT_EQ(nic[1], "0.02 \t4.95 \t0.0999894");
    EXPECT_EQ(nic[2], "0.03 \t3.334 \t0.0999764");
    EXPECT_EQ(nic[9], "0.1 \t1.366 \t0.0999301");
    EXPECT_EQ(nic[91].substr(0, 12), "0.92 \t0.529 ");

    const auto ree = Lines("IsoPRee0.1.dat");
    ASSERT_EQ(ree.size(), 1u + 90u);
    EXPECT_EQ(ree[0], "# rho*  \tT*  \tp*(Ree)");
    EXPECT_EQ(ree[1], "0.02 \t4.961 \t0.0999943");
    EXPECT_EQ(ree[2], "0.03 \t3.35 \t0.0999959");
    EXPECT_EQ(ree[90].substr(0, 6), "0.91 \t");
}

TEST_F(IsobarFilesTest, TemperaturesFallToAMinimumAndRiseToAMaximum) {
    WriteIsobarFiles("0.1", dir());
    const auto nic = Lines("IsoPNic0.1.dat");
    const auto ree = Lines("IsoPRee0.1.dat");
    // Row n holds rho* = (n + 1) / 100.
    EXPECT_EQ(nic[17].substr(0, 13), "0.18 \t1.233 \t");
    EXPECT_EQ(ree[17].substr(0, 11), "0.18 \t1.2 \t");
    EXPECT_EQ(nic[42].substr(0, 13), "0.43 \t1.303 \t");
    EXPECT_EQ(ree[42].substr(0, 13), "0.43 \t1.325 \t");
}

TEST_F(IsobarFilesTest, UnreachablePressuresGiveHeadersAlone) {
    for (const char* p : {"1000", "-1000"}) {
        SCOPED_TRACE(p);
        WriteIsobarFiles(p, dir());
        EXPECT_EQ(Read(std::string("IsoPNic") + p + ".dat"), "# rho*  \tT*  \tp*(Nic)\r\n");
        EXPECT_EQ(Read(std::string("IsoPRee") + p + ".dat"), "# rho*  \tT*  \tp*(Ree)\r\n");
    }
}

TEST_F(IsobarFilesTest, AScanWithoutSignChangeShowsTheLastTemperatureEvaluated) {
    WriteIsobarFiles("0.145", dir());
    const auto nic = Lines("IsoPNic0.145.dat");
    EXPECT_EQ(nic.back(), "0.93 \t0.501 \t0.149054");
}

TEST_F(IsobarFilesTest, ATextThatIsNotANumberCreatesNeitherFile) {
    Write("IsoPNicx.dat", "earlier");
    EXPECT_THROW(WriteIsobarFiles("x", dir()), EConvertError);
    EXPECT_EQ(Names(), std::vector<std::string>{"IsoPNicx.dat"});
    EXPECT_EQ(Read("IsoPNicx.dat"), "earlier");
}

// The pair is written as a unit: the first file is not put in place when the
// second cannot be written.
TEST_F(IsobarFilesTest, ASecondFileThatCannotBeWrittenKeepsTheFirstOutOfPlace) {
    std::filesystem::create_directory(dir() / "IsoPRee0.1.dat");
    EXPECT_THROW(WriteIsobarFiles("0.1", dir()), EFCreateError);
    EXPECT_EQ(Names(), std::vector<std::string>{"IsoPRee0.1.dat"});
}

// Every pressure the fast scan evaluates is bit for bit the literal one,
// and both stop at the same temperatures.
struct Evaluation {
    int density;
    double T, p;
    bool operator==(const Evaluation& o) const {
        return density == o.density && std::memcmp(&T, &o.T, sizeof T) == 0 && std::memcmp(&p, &o.p, sizeof p) == 0;
    }
};

std::vector<Evaluation> Trace(std::vector<isobar::Row> (*scan)(isobar::Equation, double, const isobar::Observer&),
                              isobar::Equation equation, double pt, std::vector<isobar::Row>& rows) {
    std::vector<Evaluation> trace;
    rows = scan(equation, pt, [&](int i, double T, double p) { trace.push_back({i, T, p}); });
    return trace;
}

class FastScanMatchesLiteral : public testing::TestWithParam<std::tuple<isobar::Equation, double>> {};

TEST_P(FastScanMatchesLiteral, EveryEvaluationAndRow) {
    const auto [equation, pt] = GetParam();
    std::vector<isobar::Row> literalRows, fastRows;
    const auto literal = Trace(isobar::ScanLiteral, equation, pt, literalRows);
    const auto fast = Trace(isobar::Scan, equation, pt, fastRows);
    ASSERT_EQ(fast.size(), literal.size());
    for (size_t n = 0; n < literal.size(); ++n) {
        ASSERT_TRUE(fast[n] == literal[n]) << "evaluation " << n << " density " << literal[n].density << " T "
                                           << literal[n].T << ": " << fast[n].p << " vs " << literal[n].p;
    }
    ASSERT_EQ(fastRows.size(), literalRows.size());
    for (size_t n = 0; n < literalRows.size(); ++n) {
        EXPECT_EQ(fastRows[n].rho, literalRows[n].rho);
        EXPECT_EQ(fastRows[n].T, literalRows[n].T);
        EXPECT_EQ(fastRows[n].p, literalRows[n].p);
    }
    if (pt == 0.1) {
        // The literal cost of the start text: 477,596 evaluations of PNic, 477,460 of PRee.
        EXPECT_EQ(literal.size(), equation == isobar::Equation::Nicolas ? 477596u : 477460u);
    }
    if (pt == 1000) {
        // No sign change anywhere: 5500 grid temperatures for each of 99 densities.
        EXPECT_EQ(literal.size(), 99u * 5500u);
    }
}

INSTANTIATE_TEST_SUITE_P(Pressures, FastScanMatchesLiteral,
                         testing::Combine(testing::Values(isobar::Equation::Nicolas, isobar::Equation::Ree),
                                          testing::Values(0.1, 0.145, 1000.0, -1000.0, 1.5, -0.2)));

TEST(IsobarScan, TwoThreadsGiveTheRowsOfTheSequentialSearch) {
    for (double pt : {0.1, 0.145, 1.5, -1000.0}) {
        SCOPED_TRACE(pt);
        const isobar::Isobars both = isobar::SearchBoth(pt);
        for (const auto& [equation, rows] : {std::pair{isobar::Equation::Nicolas, both.nicolas},
                                             std::pair{isobar::Equation::Ree, both.ree}}) {
            const std::vector<isobar::Row> one = isobar::Scan(equation, pt);
            ASSERT_EQ(rows.size(), one.size());
            for (size_t n = 0; n < one.size(); ++n) {
                EXPECT_EQ(rows[n].rho, one[n].rho);
                EXPECT_EQ(rows[n].T, one[n].T);
                EXPECT_EQ(rows[n].p, one[n].p);
            }
        }
    }
}

TEST(IsobarScan, TheFirstDensityRowCostsWhatTheLiteralScanCosts) {
    // At rho* = 0.02 the Nicolas et al. scan stops at the 1050th step below 6.0.
    int evaluations = 0;
    isobar::ScanLiteral(isobar::Equation::Nicolas, 0.1, [&](int i, double, double) { evaluations += (i == 2); });
    EXPECT_EQ(evaluations, 1051);
}

}  // namespace
