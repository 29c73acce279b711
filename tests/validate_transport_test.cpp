// ljstate validate --transport in-process, and the statistics behind it
// (validation/transport_deviations.h): the figures the acceptance tests of
// the correlations print, identities between the rows of one table, and the
// refusals.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "fdravel/validation/transport_deviations.h"
#include "tests/model_command_run.h"
#include "tests/temp_dir.h"

namespace {

constexpr const char* kHeader =
    "model\teos\tdataset\tquantity\tphase\tn\texcluded\tfailed\tmean_abs\tmax_abs\tunit\tmean_abs_z";

struct Row {
    std::string model, eos, dataset, quantity, phase;
    int n = 0, excluded = 0, failed = 0;
    double aadPercent = 0, maxPercent = 0;
    std::string z;  // empty where the data give no sigma
};

std::vector<Row> Rows(const std::string& out) {
    std::vector<std::string> lines = Split(out, '\n');
    EXPECT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], kHeader);
    std::vector<Row> rows;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const std::vector<std::string> f = Split(lines[i], '\t');
        EXPECT_EQ(f.size(), 12u) << lines[i];
        if (f.size() != 12u) continue;
        EXPECT_EQ(f[10], "%");
        rows.push_back({f[0], f[1], f[2], f[3], f[4], std::stoi(f[5]), std::stoi(f[6]), std::stoi(f[7]),
                        f[8].empty() ? NAN : std::stod(f[8]), f[9].empty() ? NAN : std::stod(f[9]), f[11]});
    }
    return rows;
}

const Row* Find(const std::vector<Row>& rows, const std::string& model, const std::string& dataset,
                const std::string& quantity, const std::string& phase) {
    for (const Row& r : rows) {
        if (r.model == model && r.dataset == dataset && r.quantity == quantity && r.phase == phase) return &r;
    }
    return nullptr;
}

// The figures tests/transport/entropy_scaling_test.cpp prints for the entropy
// scaling (six significant digits: the tolerance is half the last one).
TEST(ValidateTransport, GivesTheAcceptanceFigures) {
    const CommandRun r = RunModelCommand({"validate", "--transport", "--tsv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<Row> rows = Rows(r.out);
    struct Figure {
        const char *dataset, *quantity;
        int n;
        double aadPercent, tolerance;
        double meanAbsZ;  // 0: none printed
    };
    for (const Figure f : {Figure{"lj_eta_meier2004", "eta", 287, 2.46684, 5e-6, 0},
                           Figure{"lj_D_meier2004", "D", 277, 1.53672, 5e-6, 0},
                           Figure{"lj_lambda_baidakov2014", "lambda", 123, 2.74401, 5e-6, 0},
                           Figure{"lj_eta_heldout", "eta", 46, 5.88505, 5e-6, 0.966038},
                           Figure{"ljts_lautenschlaeger2019", "lambda", 181, 1.9861, 5e-5, 0.735639}}) {
        SCOPED_TRACE(f.dataset);
        const Row* row = Find(rows, "entropy-scaling", f.dataset, f.quantity, "all");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->n, f.n);
        EXPECT_EQ(row->failed, 0);
        EXPECT_NEAR(row->aadPercent, f.aadPercent, f.tolerance);
        if (f.meanAbsZ > 0) {
            EXPECT_NEAR(std::stod(row->z), f.meanAbsZ, 5e-7);
        } else {
            EXPECT_EQ(row->z, "");  // the literature sets have no sigma
        }
    }
    // The liquid of Meier et al.'s D, a phase group the acceptance test also prints.
    const Row* liquid = Find(rows, "entropy-scaling", "lj_D_meier2004", "D", "liquid");
    ASSERT_NE(liquid, nullptr);
    EXPECT_EQ(liquid->n, 43);
    EXPECT_NEAR(liquid->aadPercent, 2.40648, 5e-6);
}

// Within one table: the phase groups partition the counted values, so their
// n add up to all's and all's AAD is their n-weighted mean; the largest
// deviation is all's; each model meets only the data of its potential.
TEST(ValidateTransport, PhaseGroupsAddUpToAll) {
    const CommandRun r = RunModelCommand({"validate", "--transport", "--tsv", "--eos", "thol,ljts,kn"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<Row> rows = Rows(r.out);
    ASSERT_FALSE(rows.empty());
    std::map<std::string, std::vector<const Row*>> groups;
    for (const Row& row : rows) {
        EXPECT_TRUE(row.phase == "all" || row.phase == "vapour" || row.phase == "liquid" || row.phase == "supercritical");
        const bool truncated = row.dataset.rfind("ljts_", 0) == 0;
        EXPECT_EQ(truncated, row.eos == "ljts") << row.dataset << " " << row.eos;
        if (row.model == "galliero2005") {
            EXPECT_FALSE(truncated);
        }
        if (row.model == "lautenschlaeger2019") {
            EXPECT_TRUE(truncated);
        }
        if (row.phase != "all") groups[row.model + row.eos + row.dataset + row.quantity].push_back(&row);
    }
    for (const Row& all : rows) {
        if (all.phase != "all") continue;
        SCOPED_TRACE(all.model + " " + all.eos + " " + all.dataset + " " + all.quantity);
        int n = 0;
        double weighted = 0, largest = 0;
        for (const Row* g : groups[all.model + all.eos + all.dataset + all.quantity]) {
            n += g->n;
            weighted += g->n * g->aadPercent;
            largest = std::max(largest, g->maxPercent);
        }
        EXPECT_EQ(n, all.n);
        EXPECT_NEAR(weighted / n, all.aadPercent, 1e-12 * all.aadPercent);
        EXPECT_EQ(largest, all.maxPercent);
    }
}

// The statistics by hand: relative deviations 0.1, 0.1 and 0.3 (failed
// values do not enter), z = 0.2/0.1 = 2 and 0.3/0.6 = 0.5 where sigma is given.
TEST(ValidateTransport, StatisticsByHand) {
    const std::vector<fdravel::validation::TransportComparison> c = {
        {2.0, 0.1, 2.2}, {4.0, std::nullopt, 3.6}, {1.0, 0.6, 1.3}, {5.0, 0.2, std::nullopt}};
    const fdravel::validation::TransportDeviations d = fdravel::validation::SummarizeTransportDeviations(c);
    EXPECT_EQ(d.n, 4);
    EXPECT_EQ(d.failed, 1);
    EXPECT_EQ(d.withSigma, 2);
    EXPECT_NEAR(*d.aad, (0.1 + 0.1 + 0.3) / 3, 1e-15);
    EXPECT_NEAR(*d.maxAbs, 0.3, 1e-15);
    EXPECT_NEAR(*d.meanAbsZ, (2.0 + 0.5) / 2, 1e-14);
    const fdravel::validation::TransportDeviations none = fdravel::validation::SummarizeTransportDeviations({});
    EXPECT_FALSE(none.aad || none.maxAbs || none.meanAbsZ);
}

TEST(ValidateTransport, Refusals) {
    const std::string potoff = std::string(LJSTATE_TEST_SOURCE_DATA_DIR) + "/critical_point_potoff1998.csv";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string firstLine;
    };
    for (const Case& c : std::vector<Case>{
             {{"--transport", "--points"}, 2, "ljstate: --points does not go with --transport"},
             {{"--model", "galliero2005"}, 2, "ljstate: --model goes with --transport"},
             {{"--transport", "--model", "gallero2005"},
              2,
              "ljstate: unknown transport model 'gallero2005'; valid: entropy-scaling, galliero2005, "
              "lautenschlaeger2019"},
             {{"--transport", "--frob"}, 2, "ljstate: unknown option '--frob' for validate"},
             {{"--transport", "thol"}, 2, ""},
             {{"--transport", "--eos", "ljts", "--model", "galliero2005"},
              1,
              "ljstate: no model and equation of the lists describe the potential of the transport data; the "
              "data sets name theirs in the line '# potential:' (see ljstate eos)"},
             {{"--transport", "--data", potoff}, 1, "ljstate: " + potoff + ": no column eta, lambda or D"},
         }) {
        std::vector<std::string> words = {"validate"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        const CommandRun r = RunModelCommand(words);
        SCOPED_TRACE(words.back());
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, "");
        if (!c.firstLine.empty()) {
            EXPECT_EQ(Split(r.err, '\n')[0], c.firstLine);
        }
        if (c.status == 2) {
            EXPECT_NE(r.err.find("Try 'ljstate --help'."), std::string::npos);
        }
    }
}

class ValidateTransportDataDirectory : public TempDirTest {
protected:
    void TearDown() override {
        ::unsetenv("FDRAVEL_DATA_DIR");
        TempDirTest::TearDown();
    }
};

// An equation whose potential has no transport data in the directory, and a
// data directory without transport data at all.
TEST_F(ValidateTransportDataDirectory, RefusesWhatItCannotScore) {
    std::filesystem::create_directory(dir() / "transport");
    std::filesystem::copy_file(std::string(LJSTATE_TEST_SOURCE_DATA_DIR) + "/transport/lj_eta_meier2004.csv",
                               dir() / "transport" / "lj_eta_meier2004.csv");
    ASSERT_EQ(::setenv("FDRAVEL_DATA_DIR", dir().c_str(), 1), 0);
    const CommandRun ljts = RunModelCommand({"validate", "--transport", "--eos", "ljts"});
    EXPECT_EQ(ljts.status, 1);
    EXPECT_EQ(ljts.err.rfind("ljstate: no model and equation of the lists describe the potential", 0), 0u) << ljts.err;
    const CommandRun thol = RunModelCommand({"validate", "--transport", "--tsv", "--eos", "lj-full"});
    EXPECT_EQ(thol.status, 0) << thol.err;
    EXPECT_NE(Find(Rows(thol.out), "galliero2005", "lj_eta_meier2004", "eta", "all"), nullptr);

    std::filesystem::remove_all(dir() / "transport");
    const CommandRun none = RunModelCommand({"validate", "--transport"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "ljstate: no transport data: " + (dir() / "transport").string() + " is not a directory\n");
}

}  // namespace
