// The shipped simulation data files, the data file reader, the search for the
// data directory and the reader of a user's own state points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fdravel/simdata/csv_data_reader.h"
#include "fdravel/simdata/data_directory.h"
#include "fdravel/simdata/state_points.h"
#include "tests/temp_dir.h"

namespace {

using fdravel::simdata::DataFileError;
using fdravel::simdata::DataSet;

std::filesystem::path shipped_data_dir() {
    // The build tree's programs use the source tree's data/ (environment ignored).
    return fdravel::simdata::FindDataDirectory(fdravel::simdata::ExecutableDirectory(), nullptr);
}

const DataSet& shipped(const std::string& name) {
    static const std::map<std::string, DataSet> sets = [] {
        std::map<std::string, DataSet> by_name;
        for (DataSet& set : fdravel::simdata::ReadDataDirectory(shipped_data_dir())) by_name[set.name] = set;
        return by_name;
    }();
    return sets.at(name);
}

double value(const DataSet& set, const std::string& column, std::size_t row) {
    const std::optional<double> cell = set.column(column).at(row);
    if (!cell) ADD_FAILURE() << set.name << ": " << column << " row " << row << " is empty";
    return cell.value_or(0.0);
}

// ---- the shipped files --------------------------------------------------------

TEST(ShippedData, FoundInTheSourceTreeFromTheBuildTree) {
    EXPECT_TRUE(std::filesystem::equivalent(shipped_data_dir(), FDRAVEL_TEST_SOURCE_DATA_DIR));
}

TEST(ShippedData, EveryFileParsesAndStatesSourcePotentialUnitsAndTerms) {
    const auto sets = fdravel::simdata::ReadDataDirectory(shipped_data_dir());
    std::vector<std::string> names;
    for (const DataSet& set : sets) {
        names.push_back(set.name);
        SCOPED_TRACE(set.name);
        EXPECT_GT(set.rows(), 0u);
        for (const char* key : {"name", "source", "potential", "units", "terms"})
            EXPECT_FALSE(set.note(key).empty()) << "no \"# " << key << ":\" note";
        // Each source names a citation or a web address.
        const std::string source = set.source();
        EXPECT_TRUE(source.find("https://") != std::string::npos ||
                    source.find("J. Chem. Phys.") != std::string::npos)
            << source;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"critical_point_potoff1998", "critical_point_vrabec2006",
                                               "ljts_vle_vrabec2006", "srsw_mc_isotherms", "srsw_tmmc_saturation"}));
}

// Published values, as printed by the NIST SRSW tables, by Potoff and
// Panagiotopoulos, J. Chem. Phys. 109, 10914 (1998), and by Vrabec et al.,
// Mol. Phys. 104, 1509 (2006) (the critical point as ls1-mardyn and the CCP5
// summer school quote it, the coexistence table as FeOS's examples carry it);
// compared exactly, since the files hold the printed digits.
struct PublishedValue {
    const char* file;
    std::size_t row;
    const char* column;
    double expected;
};

TEST(ShippedData, HoldsThePublishedValues) {
    const PublishedValue cases[] = {
        {"srsw_mc_isotherms", 0, "u", -1.0317e-2},   {"srsw_mc_isotherms", 0, "p", 8.4402e-4},
        {"srsw_mc_isotherms", 5, "u", -5.5121},      {"srsw_mc_isotherms", 5, "p", 6.7714e-3},
        {"srsw_mc_isotherms", 9, "p", 2.2314},       {"srsw_mc_isotherms", 10, "u", -9.9165e-3},
        {"srsw_mc_isotherms", 19, "u", -6.1773},     {"srsw_mc_isotherms", 19, "p", 2.5848},
        {"srsw_tmmc_saturation", 0, "rho_liq", 0.843739},
        {"srsw_tmmc_saturation", 0, "rho_vap", 1.99600e-3},
        {"srsw_tmmc_saturation", 0, "p_sat", 1.36959e-3},
        {"srsw_tmmc_saturation", 3, "rho_vap", 2.95686e-2},
        {"srsw_tmmc_saturation", 5, "rho_liq", 0.563158},
        {"srsw_tmmc_saturation", 5, "p_sat", 7.72251e-2},
        {"critical_point_potoff1998", 0, "Tc", 1.3120},
        {"critical_point_potoff1998", 0, "rhoc", 0.316},
        {"critical_point_potoff1998", 0, "pc", 0.1279},
        {"critical_point_vrabec2006", 0, "Tc", 1.0779},
        {"critical_point_vrabec2006", 0, "rhoc", 0.3190},
        {"ljts_vle_vrabec2006", 0, "T", 0.64},         {"ljts_vle_vrabec2006", 0, "p_sat", 0.00217},
        {"ljts_vle_vrabec2006", 0, "rho_liq", 0.8176},  {"ljts_vle_vrabec2006", 0, "rho_vap", 0.00351},
        {"ljts_vle_vrabec2006", 0, "dh_vap", 5.7118},   {"ljts_vle_vrabec2006", 7, "p_sat", 0.0214},
        {"ljts_vle_vrabec2006", 12, "rho_vap", 0.0960}, {"ljts_vle_vrabec2006", 14, "T", 1.06},
        {"ljts_vle_vrabec2006", 14, "rho_liq", 0.463},  {"ljts_vle_vrabec2006", 14, "dh_vap", 1.88},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " row " + std::to_string(c.row) + " " + c.column);
        EXPECT_EQ(value(shipped(c.file), c.column, c.row), c.expected);
    }
}

// The truncated fluid's coexistence: its potential and 15 rows, each with
// the enthalpy of vaporisation.
TEST(ShippedData, TruncatedFluidCoexistenceHasFifteenRows) {
    const DataSet& set = shipped("ljts_vle_vrabec2006");
    EXPECT_EQ(set.note("potential"), "lj-ts");
    ASSERT_EQ(set.rows(), 15u);
    for (std::size_t r = 0; r < set.rows(); ++r) EXPECT_TRUE(set.column("dh_vap").at(r).has_value()) << r;
}

// The truncated fluid's critical point: its potential, and no critical
// pressure, which no stored copy of the source gives.
TEST(ShippedData, TruncatedFluidCriticalPointHasNoPressure) {
    const DataSet& set = shipped("critical_point_vrabec2006");
    EXPECT_EQ(set.note("potential"), "lj-ts");
    ASSERT_EQ(set.rows(), 1u);
    EXPECT_FALSE(set.column("pc").at(0).has_value());
}

// Independent checks that catch a mistyped digit or exponent.
TEST(ShippedData, SaturationTableIsPhysicallyOrdered) {
    const DataSet& sat = shipped("srsw_tmmc_saturation");
    ASSERT_EQ(sat.rows(), 6u);
    for (std::size_t r = 0; r < sat.rows(); ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        EXPECT_NEAR(value(sat, "T", r), 0.70 + 0.10 * static_cast<double>(r), 1e-12);
        EXPECT_LT(value(sat, "rho_vap", r), value(sat, "rho_liq", r));
        // The saturated vapour's Z = p/(rho kT) is below 1 and falls towards the critical point.
        const double z = value(sat, "p_sat", r) / (value(sat, "rho_vap", r) * value(sat, "T", r));
        EXPECT_LT(z, 1.0);
        if (r == 0) continue;
        EXPECT_LT(z, value(sat, "p_sat", r - 1) / (value(sat, "rho_vap", r - 1) * value(sat, "T", r - 1)));
        EXPECT_LT(value(sat, "rho_liq", r), value(sat, "rho_liq", r - 1));
        EXPECT_GT(value(sat, "rho_vap", r), value(sat, "rho_vap", r - 1));
        EXPECT_GT(value(sat, "p_sat", r), value(sat, "p_sat", r - 1));
    }
}

TEST(ShippedData, IsothermsAreOrderedAndNearlyIdealAtLowDensity) {
    const auto points = fdravel::simdata::StatePoints(shipped("srsw_mc_isotherms"));
    ASSERT_EQ(points.size(), 20u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const auto& pt = points[i];
        ASSERT_TRUE(pt.p && pt.u);
        EXPECT_EQ(pt.T, i < 10 ? 0.85 : 0.90);
        if (pt.rho < 0.01) {
            // Second-virial regime: (Z - 1)/rho (= B2) and u/rho are the same for the five
            // vapour-like densities of an isotherm, within 1.5 % and 3 %.
            const auto& first = points[i - i % 5];
            const double b2 = (*pt.p / (pt.rho * pt.T) - 1.0) / pt.rho;
            const double b2_first = (*first.p / (first.rho * first.T) - 1.0) / first.rho;
            EXPECT_LT(b2, 0.0);
            EXPECT_NEAR(b2, b2_first, 0.015 * std::fabs(b2_first));
            EXPECT_NEAR(*pt.u / pt.rho, *first.u / first.rho, 0.03 * std::fabs(*first.u / first.rho));
        }
        if (i % 5 != 0) {
            EXPECT_GT(pt.rho, points[i - 1].rho);
            EXPECT_GT(*pt.p, *points[i - 1].p);
            EXPECT_LT(*pt.u, *points[i - 1].u);
        }
    }
}

// ---- the reader ------------------------------------------------------------

TEST(DataReader, NotesContinueOnIndentedLinesAndUrlsAreNoKeys) {
    const DataSet set = fdravel::simdata::ParseDataText(
        "\xEF\xBB\xBF# Source: first part,\r\n"
        "#   second part\r\n"
        "#   https://example.org/x\r\n"
        "# units: reduced\r\n"
        "#\r\n"
        "#   stray text after a blank comment\r\n"
        "T,rho,p\r\n"
        "# a comment between rows\r\n"
        "\r\n"
        "0.85, 0.001 ,+8.4402E-04\r\n"
        "0.9,0.5,\r\n",
        "demo", "demo.csv");
    EXPECT_EQ(set.source(), "first part, second part https://example.org/x");
    EXPECT_EQ(set.note("units"), "reduced");
    EXPECT_EQ(set.notes.size(), 2u);
    EXPECT_EQ(set.title(), "demo");
    ASSERT_EQ(set.rows(), 2u);
    EXPECT_EQ(set.row_lines, (std::vector<int>{10, 11}));
    EXPECT_EQ(set.column("rho").values[0], 0.001);
    EXPECT_EQ(set.column("p").values[0], 8.4402e-4);
    EXPECT_FALSE(set.column("p").at(1).has_value());
    EXPECT_TRUE(std::isnan(set.column("p").values[1]));
    EXPECT_EQ(set.FindColumn("u"), nullptr);
    EXPECT_THROW(set.column("u"), DataFileError);
}

struct MalformedCase {
    const char* text;
    int line;
    const char* message;
};

TEST(DataReader, MalformedFilesNameFileLineAndFault) {
    const MalformedCase cases[] = {
        {"T,rho\n0.85,abc\n", 2, "column rho: \"abc\" is not a number"},
        {"T,rho\n0.85,0.5x\n", 2, "\"0.5x\" is not a number"},
        {"T,rho\n0.85,+-1\n", 2, "\"+-1\" is not a number"},
        {"T,rho\n0.85,0,5\n", 2, "3 cells, but 2 columns are named"},
        {"T,rho\n0.85\n", 2, "1 cells, but 2 columns are named"},
        {"# x\nT,rho\n1,2\n1,inf\n", 4, "\"inf\" is not a finite number"},
        {"T,rho\n1,nan\n", 2, "\"nan\" is not a finite number"},
        {"T,rho\n1,1e999\n", 2, "\"1e999\" is out of range"},
        {"T,rho\n,\n", 2, "a row without any number"},
        {"T,T\n1,2\n", 1, "column \"T\" appears twice"},
        {"T, p*\n1,2\n", 1, "\"p*\" is not a column name"},
        {"T,,rho\n1,2,3\n", 1, "\"\" is not a column name"},
        {"T;rho\n1;2\n", 1, "separated by commas"},
        {"# source: nothing else\n", 0, "no line naming the columns"},
        {"", 0, "no line naming the columns"},
        {"T,rho\n# no rows\n", 0, "no rows of numbers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            fdravel::simdata::ParseDataText(c.text, "bad", "bad.csv");
            ADD_FAILURE() << "no error";
        } catch (const DataFileError& e) {
            EXPECT_EQ(e.line(), c.line);
            EXPECT_EQ(e.origin(), "bad.csv");
            const std::string prefix = c.line > 0 ? "bad.csv:" + std::to_string(c.line) + ": " : "bad.csv: ";
            EXPECT_EQ(std::string(e.what()).rfind(prefix, 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

class DataFiles : public TempDirTest {};

TEST_F(DataFiles, ReadsADirectoryInNameOrderAndRefusesMissingOrEmptyOnes) {
    Write("b.csv", "# source: b\nT,rho\n1,2\n");
    Write("a.csv", "# source: a\nT,rho\n3,4\n");
    Write("notes.txt", "not a data file");
    const auto sets = fdravel::simdata::ReadDataDirectory(dir());
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].name, "a");
    EXPECT_EQ(sets[1].source(), "b");
    EXPECT_EQ(sets[0].origin, (dir() / "a.csv").string());

    std::filesystem::create_directory(dir() / "empty");
    EXPECT_THROW(fdravel::simdata::ReadDataDirectory(dir() / "empty"), DataFileError);
    EXPECT_THROW(fdravel::simdata::ReadDataDirectory(dir() / "missing"), DataFileError);
    EXPECT_THROW(fdravel::simdata::ReadDataFile(dir() / "missing.csv"), DataFileError);
    EXPECT_THROW(fdravel::simdata::ReadDataFile(dir() / "empty"), DataFileError);
}

// ---- the data directory ----------------------------------------------------

TEST_F(DataFiles, InstalledLayoutIsFoundFromTheExecutableDirectory) {
    const auto bin = dir() / "prefix" / "bin";
    std::filesystem::create_directories(bin);
    const auto candidates = fdravel::simdata::DataDirectoryCandidates(bin, nullptr);
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0], (dir() / "prefix" / "share" / "fdravel" / "data").lexically_normal());
    EXPECT_TRUE(std::filesystem::equivalent(candidates[1], FDRAVEL_TEST_SOURCE_DATA_DIR));

    // Not installed: the source tree's data.
    EXPECT_EQ(fdravel::simdata::FindDataDirectory(bin, nullptr), candidates[1]);
    // Installed: the installed copy comes first.
    std::filesystem::create_directories(candidates[0]);
    EXPECT_EQ(fdravel::simdata::FindDataDirectory(bin, nullptr), candidates[0]);
}

TEST_F(DataFiles, EnvironmentOverrideIsTheOnlyPlaceSearched) {
    const auto chosen = dir() / "mine";
    EXPECT_EQ(fdravel::simdata::DataDirectoryCandidates(std::nullopt, chosen.c_str()),
              std::vector<std::filesystem::path>{chosen});
    try {
        fdravel::simdata::FindDataDirectory(std::nullopt, chosen.c_str());
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(chosen.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("FDRAVEL_DATA_DIR"), std::string::npos) << e.what();
    }
    std::filesystem::create_directory(chosen);
    EXPECT_EQ(fdravel::simdata::FindDataDirectory(std::nullopt, chosen.c_str()), chosen);
    // An empty variable counts as unset.
    EXPECT_EQ(fdravel::simdata::DataDirectoryCandidates(std::nullopt, "").size(), 1u);
}

// ---- a user's own state points --------------------------------------------

TEST_F(DataFiles, UserStatePointsInAnyColumnOrder) {
    Write("runs.csv",
          "# my runs\n"
          "rho,u,T,p,p_unc\n"
          "0.5,-3.1,1.5,0.25,0.01\n"
          "0.7,,2.0,1.5,\n"
          "0.0,-0.0,1.2,,\n");
    const auto points = fdravel::simdata::ReadStatePointFile(dir() / "runs.csv");
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].T, 1.5);
    EXPECT_EQ(points[0].rho, 0.5);
    EXPECT_EQ(points[0].u, -3.1);
    EXPECT_EQ(points[0].p, 0.25);
    EXPECT_EQ(points[0].p_unc, 0.01);
    EXPECT_FALSE(points[0].u_unc.has_value());
    EXPECT_FALSE(points[1].u.has_value());
    EXPECT_FALSE(points[2].p.has_value());
    EXPECT_EQ(points[2].line, 5);
}

TEST(UserStatePoints, FaultsNameTheFileAndLine) {
    const MalformedCase cases[] = {
        {"T,rho,P\n1,0.5,0.1\n", 0, "unknown column \"P\""},
        {"T,p\n1,0.1\n", 0, "the columns T and rho are required"},
        {"T,rho\n1,0.1\n", 0, "a column p or u (or both) is required"},
        {"T,rho,p\n1,0.5,0.1\n,0.5,0.1\n", 3, "no value of T"},
        {"T,rho,p\n1,,0.1\n", 2, "no value of rho"},
        {"T,rho,p\n0,0.5,0.1\n", 2, "T must be greater than 0"},
        {"T,rho,p\n-1,0.5,0.1\n", 2, "T must be greater than 0"},
        {"T,rho,p\n1,-0.5,0.1\n", 2, "rho must not be negative"},
        {"T,rho,p,u\n1,0.5,,\n", 2, "neither p nor u is given"},
        {"T,rho,p,u,u_unc\n1,0.5,0.1,,0.01\n", 2, "u_unc without u"},
        {"T,rho,p,p_unc\n1,0.5,0.1,-0.01\n", 2, "an uncertainty must not be negative"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            fdravel::simdata::StatePoints(fdravel::simdata::ParseDataText(c.text, "user", "user.csv"));
            ADD_FAILURE() << "no error";
        } catch (const DataFileError& e) {
            EXPECT_EQ(e.line(), c.line);
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
