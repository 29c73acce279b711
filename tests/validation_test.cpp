// The deviations of the equations from molecular simulation: the scoring
// (units, signs, failures, summaries), ljstate validate, and the table that
// docs/validation.md publishes, regenerated and held to its figures.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "cli/command_line.h"
#include "fdravel/common/escape_text.h"
#include "fdravel/simdata/csv_data_reader.h"
#include "fdravel/simdata/data_directory.h"
#include "fdravel/validation/deviations.h"
#include "tests/model_command_run.h"
#include "fdravel/eos/properties.h"
#include "fdravel/validation/reference_data.h"
#include "fdravel/eos/registry.h"
#include "fdravel/phase/saturation.h"
#include "tests/temp_dir.h"

namespace {

using fdravel::validation::DeviationUnit;

const fdravel::eos::Equation& Eq(const char* name) { return *fdravel::eos::FindEquation(name); }

std::vector<const fdravel::eos::Equation*> AllEquations() {
    std::vector<const fdravel::eos::Equation*> all;
    for (const fdravel::eos::Equation& e : fdravel::eos::Equations()) all.push_back(&e);
    return all;
}

CommandRun Validate(std::vector<std::string> args) {
    args.insert(args.begin(), "validate");
    return RunModelCommand(args);
}

// The parts between separators, without the empty one after a last separator.
std::vector<std::string> Parts(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, sep);) parts.push_back(part);
    return parts;
}

// ---- the scoring ---------------------------------------------------------

// Simulated values made from the equation's own, shifted by a known amount:
// the deviation and its sign must come back exactly.
TEST(Deviations, AbsoluteOnStatePointsWithSignAndUncertainty) {
    const fdravel::eos::Equation& thol = Eq("thol");
    const fdravel::eos::Properties at = fdravel::eos::ComputeProperties(thol, 1.5, 0.5);
    fdravel::simdata::StatePoint pt;
    pt.T = 1.5;
    pt.rho = 0.5;
    pt.p = at.p + 0.01;  // the equation lies 0.01 below
    pt.p_unc = 0.004;
    pt.u = at.u_r - 0.02;  // and 0.02 above
    pt.line = 7;
    const auto d = fdravel::validation::ScoreStatePoints(thol, "mine", std::vector{pt});
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].quantity, "p");
    EXPECT_EQ(d[0].unit, DeviationUnit::Absolute);
    EXPECT_NEAR(*d[0].deviation, -0.01, 1e-12);
    EXPECT_NEAR(*d[0].deviationInUncertainty, -2.5, 1e-9);
    EXPECT_EQ(d[1].quantity, "u");
    EXPECT_NEAR(*d[1].deviation, 0.02, 1e-12);
    EXPECT_FALSE(d[1].deviationInUncertainty.has_value());
    EXPECT_EQ(d[1].line, 7);
    EXPECT_EQ(d[1].dataset, "mine");
}

TEST(Deviations, RelativeInPerCentOnSaturation) {
    const fdravel::eos::Equation& kn = Eq("kn");
    const fdravel::phase::SaturationState s = fdravel::phase::Saturation(kn, 1.0);
    // Simulated values 2 % above the equation's: it lies 100 (1/1.02 - 1) % off.
    fdravel::validation::SaturationPoint sim{1.0, s.rhoLiq * 1.02, s.rhoVap * 1.02, s.p * 1.02, {}, {}, 0.01 * s.p, 3, {}, {}};
    const auto d = fdravel::validation::ScoreSaturation(kn, "sat", {sim});
    ASSERT_EQ(d.size(), 3u);
    const double expected = 100.0 * (1.0 / 1.02 - 1.0);
    for (const auto& x : d) {
        SCOPED_TRACE(x.quantity);
        EXPECT_EQ(x.unit, DeviationUnit::Percent);
        EXPECT_NEAR(*x.deviation, expected, 1e-7);
    }
    EXPECT_EQ(d[0].quantity, "p_sat");
    // In units of the uncertainty the difference counts, not the ratio: -0.02 p / 0.01 p.
    EXPECT_NEAR(*d[0].deviationInUncertainty, -2.0, 1e-7);
}

// Where the data give the enthalpy of vaporisation it is scored as a fourth
// quantity, against the saturation state's dh_vap.
TEST(Deviations, EnthalpyOfVaporisationWhereTheDataGiveIt) {
    const fdravel::eos::Equation& ljts = Eq("ljts");
    const fdravel::phase::SaturationState s = fdravel::phase::Saturation(ljts, 0.8);
    fdravel::validation::SaturationPoint sim{0.8, s.rhoLiq, s.rhoVap, s.p, {}, {}, {}, 5, s.dhVap * 0.95, {}};
    const auto d = fdravel::validation::ScoreSaturation(ljts, "sat", {sim});
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[3].quantity, "dh_vap");
    EXPECT_EQ(*d[3].computed, s.dhVap);
    EXPECT_NEAR(*d[3].deviation, 100.0 * (1.0 / 0.95 - 1.0), 1e-9);
    EXPECT_EQ(*d[0].deviation, 0.0);
}

// A state where an equation fails is counted, keeps its message, and the
// other states are still scored; a quantity whose every state failed has no
// mean (no NaN reaches a table).
TEST(Deviations, FailuresAreCountedAndTheRestScored) {
    fdravel::simdata::StatePoint good{1.5, 0.5, 0.4, -3.1, {}, {}, 3};
    fdravel::simdata::StatePoint dense{2.0, 30.0, 1.0, std::nullopt, {}, {}, 4};  // kn overflows here
    const auto v = fdravel::validation::ValidateStatePoints(std::vector{&Eq("kn")}, "runs", {good, dense});
    ASSERT_EQ(v.summaries.size(), 2u);
    const auto& p = v.summaries[0];
    EXPECT_EQ(p.quantity, "p");
    EXPECT_EQ(p.n, 2);
    EXPECT_EQ(p.failed, 1);
    EXPECT_NEAR(*p.meanAbs, std::fabs(fdravel::eos::ComputeProperties(Eq("kn"), 1.5, 0.5).p - 0.4), 1e-12);
    const auto& u = v.summaries[1];
    EXPECT_EQ(u.n, 1);
    EXPECT_EQ(u.failed, 0);
    bool messageKept = false;
    for (const auto& d : v.points) messageKept = messageKept || (d.line == 4 && !d.failure.empty() && !d.computed);
    EXPECT_TRUE(messageKept);

    const auto none = fdravel::validation::ValidateStatePoints(std::vector{&Eq("kn")}, "runs", {dense});
    EXPECT_EQ(none.summaries[0].failed, 1);
    EXPECT_FALSE(none.summaries[0].meanAbs.has_value());
    EXPECT_FALSE(none.summaries[0].maxAbs.has_value());
}

TEST(Deviations, SummaryTakesMeanAndLargestOfAbsoluteValues) {
    std::vector<fdravel::validation::PointDeviation> points(3);
    const double devs[] = {-0.3, 0.1, 0.2};
    const double inUnc[] = {-3.0, 0.0, 1.0};
    for (int i = 0; i < 3; ++i) {
        points[i].eos = "x";
        points[i].dataset = "d";
        points[i].quantity = "p";
        points[i].deviation = devs[i];
        if (i != 1) points[i].deviationInUncertainty = inUnc[i];
    }
    const auto s = fdravel::validation::summarize(points);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_NEAR(*s[0].meanAbs, 0.2, 1e-15);
    EXPECT_EQ(*s[0].maxAbs, 0.3);
    EXPECT_EQ(s[0].withUncertainty, 2);
    EXPECT_EQ(*s[0].meanAbsInUncertainty, 2.0);
    EXPECT_EQ(*s[0].maxAbsInUncertainty, 3.0);
}

TEST(ReferenceData, IsothermsAndSaturationAsThePlotsNeedThem) {
    const auto data = fdravel::validation::LoadReferenceData(fdravel::simdata::FindDataDirectory());
    ASSERT_EQ(data.isotherms.size(), 1u);
    const auto& isotherms = data.isotherms[0].points;
    EXPECT_EQ(fdravel::validation::temperatures(isotherms), (std::vector<double>{0.85, 0.90}));
    const auto at090 = fdravel::validation::PointsAtTemperature(isotherms, 0.90);
    ASSERT_EQ(at090.size(), 10u);
    EXPECT_EQ(at090.front().rho, 0.001);
    ASSERT_EQ(data.saturation.size(), 2u);
    EXPECT_EQ(data.saturation[1].points.size(), 6u);
    EXPECT_EQ(data.saturation[0].points.size(), 15u);
    EXPECT_EQ(data.saturation[0].points[0].dhVap, 5.7118);
    EXPECT_FALSE(data.saturation[1].points[0].dhVap.has_value());
    EXPECT_TRUE(fdravel::validation::PointsAtTemperature(isotherms, 1.0).empty());
}

// Every file of the data directory, sorted into its kind by its columns and
// kept in order of file name; a critical point may lack its pressure.
TEST(ReferenceData, EveryFileByItsColumns) {
    const auto data = fdravel::validation::LoadReferenceData(fdravel::simdata::FindDataDirectory());
    ASSERT_EQ(data.critical.size(), 2u);
    EXPECT_EQ(data.critical[0].set.name, "critical_point_potoff1998");
    EXPECT_EQ(data.critical[0].point.T, 1.3120);
    EXPECT_EQ(data.critical[0].point.p, 0.1279);
    EXPECT_EQ(data.critical[1].set.name, "critical_point_vrabec2006");
    EXPECT_EQ(data.critical[1].point.T, 1.0779);
    EXPECT_EQ(data.critical[1].point.rho, 0.3190);
    EXPECT_FALSE(data.critical[1].point.p.has_value());
    EXPECT_EQ(fdravel::validation::PotentialOf(data.critical[1].set), fdravel::models::Potential::kTruncatedShifted2_5);
    std::vector<std::string> names;
    for (const fdravel::simdata::DataSet* set : data.sets()) names.push_back(set->name);
    EXPECT_EQ(names, (std::vector<std::string>{"critical_point_potoff1998", "critical_point_vrabec2006",
                                               "ljts_vle_vrabec2006", "srsw_mc_isotherms", "srsw_tmmc_saturation"}));
}

class ReferenceFiles : public TempDirTest {};

// A directory of a user's own (FDRAVEL_DATA_DIR): its files by their columns,
// a critical point scored without pc when it has none, faults named.
TEST_F(ReferenceFiles, OwnDirectoryIsReadByColumnsAndFaultsAreNamed) {
    Write("a.csv", "# potential: lj-ts\nTc,rhoc,pc\n1.08,0.32,\n");
    Write("b.csv", "T,rho,p\n1.5,0.5,0.4\n");
    const auto data = fdravel::validation::LoadReferenceData(dir());
    ASSERT_EQ(data.critical.size(), 1u);
    ASSERT_EQ(data.isotherms.size(), 1u);
    EXPECT_TRUE(data.saturation.empty());
    const auto scored = fdravel::validation::ScoreCriticalPoint(Eq("ljts"), "a", data.critical[0].point);
    ASSERT_EQ(scored.size(), 2u);
    EXPECT_EQ(scored[0].quantity, "Tc");
    EXPECT_EQ(scored[1].quantity, "rhoc");

    Write("c.csv", "Tc,rhoc,pc,pc_unc\n1.08,0.32,,0.001\n");
    EXPECT_THROW(fdravel::validation::LoadReferenceData(dir()), fdravel::simdata::DataFileError);
    Write("c.csv", "Tc,rhoc\n1.08,-0.32\n");
    try {
        fdravel::validation::LoadReferenceData(dir());
        ADD_FAILURE() << "no error";
    } catch (const fdravel::simdata::DataFileError& e) {
        EXPECT_NE(std::string(e.what()).find("c.csv:2: Tc, rhoc and pc must be greater than 0"), std::string::npos)
            << e.what();
    }
}

// The truncated fluid's simulated critical point (Vrabec et al., Mol. Phys.
// 104, 1509 (2006): T_c = 1.0779, rho_c = 0.3190) against its two equations.
// The bound is the distance the equations' own published critical points
// already keep from the simulation: Thol et al., Int. J. Thermophys. 36, 25
// (2015) give T_c = 1.086, rho_c = 0.319 for ljts (0.75 % and 0.0 % off);
// Clapeyron.jl's PeTS tests (test/test_methods_eos.jl, values from FeOS's
// notebook; see phase_test.cpp) T_c = 1.08905, rho_c = 0.309167 for pets
// (1.03 % and 3.08 % off). Both must lie within 1.1 % in T_c and 3.2 % in
// rho_c, and each at its own published distance to 0.05 percentage points (the
// published T_c are given to 1e-3 and 1e-5).
TEST(TruncatedFluid, BothEquationsKeepTheirPublishedDistanceFromTheSimulatedCriticalPoint) {
    const auto v = fdravel::validation::ValidateAgainstReference(AllEquations(),
                                                        fdravel::validation::LoadReferenceData(fdravel::simdata::FindDataDirectory()));
    const double Tc = 1.0779, rhoc = 0.3190;
    const std::map<std::pair<std::string, std::string>, double> published = {
        {{"ljts", "Tc"}, 100 * (1.086 - Tc) / Tc},
        {{"ljts", "rhoc"}, 100 * (0.319 - rhoc) / rhoc},
        {{"pets", "Tc"}, 100 * (1.08905 - Tc) / Tc},
        {{"pets", "rhoc"}, 100 * (0.309167 - rhoc) / rhoc}};
    const std::map<std::string, double> bound = {{"Tc", 1.1}, {"rhoc", 3.2}};
    std::size_t seen = 0;
    for (const fdravel::validation::PointDeviation& d : v.points) {
        if (d.dataset != "critical_point_vrabec2006") continue;
        SCOPED_TRACE(d.eos + " " + d.quantity);
        ++seen;
        ASSERT_TRUE(d.deviation) << d.failure;
        EXPECT_EQ(d.unit, DeviationUnit::Percent);
        EXPECT_LE(std::fabs(*d.deviation), bound.at(d.quantity));
        EXPECT_NEAR(*d.deviation, published.at({d.eos, d.quantity}), 0.05);
    }
    EXPECT_EQ(seen, 4u);
}

// ---- ljstate validate ------------------------------------------------------

TEST(ValidateCommand, TsvHasOneRowPerEquationDataSetAndQuantity) {
    const CommandRun r = Validate({"--tsv"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const auto lines = Parts(r.out, '\n');
    // Eight rows for each of the five full-potential equations; for ljts and
    // pets four from the truncated fluid's coexistence (p_sat, rho_liq,
    // rho_vap, dh_vap), then Tc and rhoc (its critical point has no pc).
    ASSERT_EQ(lines.size(), 1u + 5u * 8u + 2u * 6u);
    EXPECT_EQ(lines[0], "eos\tdataset\tquantity\tn\tfailed\tmean_abs\tmax_abs\tunit");
    const std::map<std::string, std::pair<std::string, std::string>> expected = {
        {"p", {"20", "abs"}},    {"u", {"20", "abs"}},     {"p_sat", {"6", "%"}}, {"rho_liq", {"6", "%"}},
        {"rho_vap", {"6", "%"}}, {"Tc", {"1", "%"}},       {"rhoc", {"1", "%"}},  {"pc", {"1", "%"}}};
    const std::vector<std::string> truncated = {"p_sat", "rho_liq", "rho_vap", "dh_vap", "Tc", "rhoc"};
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto f = Parts(lines[i], '\t');
        ASSERT_EQ(f.size(), 8u) << lines[i];
        if (i <= 40) {
            EXPECT_EQ(f[0], fdravel::eos::EquationsOf(fdravel::models::Potential::kFull)[(i - 1) / 8]->Name());
            EXPECT_EQ(f[3], expected.at(f[2]).first) << lines[i];
            EXPECT_EQ(f[7], expected.at(f[2]).second) << lines[i];
        } else {
            const std::size_t k = (i - 41) % 6;
            EXPECT_EQ(f[0], i <= 46 ? "ljts" : "pets") << lines[i];
            EXPECT_EQ(f[1], k < 4 ? "ljts_vle_vrabec2006" : "critical_point_vrabec2006") << lines[i];
            EXPECT_EQ(f[2], truncated[k]) << lines[i];
            EXPECT_EQ(f[3], k < 4 ? "15" : "1") << lines[i];
            EXPECT_EQ(f[7], "%") << lines[i];
        }
        EXPECT_EQ(f[4], "0") << lines[i];
        EXPECT_LE(std::stod(f[5]), std::stod(f[6])) << lines[i];
    }
}

class ValidateFiles : public TempDirTest {};

TEST_F(ValidateFiles, UsersDataWithAFailingStateExitsZeroAndPointsGiveTheMessage) {
    Write("runs.csv", "T,rho,p,p_unc\n1.5,0.5,0.4,0.01\n2.0,30,1.0,\n");
    const std::string file = (dir() / "runs.csv").string();
    const CommandRun summary = Validate({"--eos", "kn", "--tsv", "--data", file});
    EXPECT_EQ(summary.status, 0);
    EXPECT_NE(summary.out.find("kn\truns\tp\t2\t1\t"), std::string::npos) << summary.out;

    const CommandRun points = Validate({"--eos=kn", "--tsv", "--points", "--data", file});
    EXPECT_EQ(points.status, 0);
    const auto lines = Parts(points.out, '\n');
    ASSERT_EQ(lines.size(), 3u);
    const auto ok = Parts(lines[1], '\t');
    const auto failed = Parts(lines[2] + "\t", '\t');
    EXPECT_EQ(ok[3], "2");
    EXPECT_EQ(ok[10], "0.01");
    EXPECT_NEAR(std::stod(ok[11]), std::stod(ok[8]) / 0.01, 1e-9);
    EXPECT_EQ(failed[3], "3");
    EXPECT_EQ(failed[7], "");  // no value
    EXPECT_FALSE(failed[12].empty());  // but a message

    const CommandRun readable = Validate({"--data", file});
    EXPECT_EQ(readable.status, 0);
    EXPECT_NE(readable.out.find("--points gives its message"), std::string::npos);
}

// Each equation meets only data of its own potential: a file's line
// "# potential: lj-ts" gives it to ljts and pets alone, a file without that
// line counts as full-potential, and an unknown potential is refused.
TEST_F(ValidateFiles, DataMeetOnlyTheEquationsOfTheirPotential) {
    const std::string points = "T,rho,p\n1.5,0.5,0.4\n";
    Write("ts.csv", "# potential: lj-ts\n" + points);
    Write("plain.csv", points);
    Write("odd.csv", "# potential: Lennard-Jones cut at 2.5\n" + points);
    const auto rowsOf = [](const std::string& out) {
        std::vector<std::string> names;
        const auto lines = Parts(out, '\n');
        for (std::size_t i = 1; i < lines.size(); ++i) names.push_back(Parts(lines[i], '\t')[0]);
        return names;
    };
    const CommandRun ts = Validate({"--tsv", "--data", (dir() / "ts.csv").string()});
    EXPECT_EQ(ts.status, 0) << ts.err;
    EXPECT_EQ(rowsOf(ts.out), (std::vector<std::string>{"ljts", "pets"}));
    const CommandRun plain = Validate({"--tsv", "--data", (dir() / "plain.csv").string()});
    EXPECT_EQ(rowsOf(plain.out), (std::vector<std::string>{"ree", "nicolas", "jzg", "kn", "thol"}));
    // Asked for equations of the other potential only: nothing to score.
    const CommandRun none = Validate({"--tsv", "--eos", "lj-full", "--data", (dir() / "ts.csv").string()});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_NE(none.err.find("# potential:"), std::string::npos) << none.err;
    const CommandRun odd = Validate({"--data", (dir() / "odd.csv").string()});
    EXPECT_EQ(odd.status, 1);
    EXPECT_NE(odd.err.find("potential 'Lennard-Jones cut at 2.5' is not lj-full or lj-ts"), std::string::npos)
        << odd.err;
    // The shipped data: the full-potential sets meet the five only, the
    // truncated fluid's critical point ljts and pets only.
    const CommandRun shipped = Validate({"--tsv", "--eos", "all"});
    std::map<std::string, std::set<std::string>> scoredBy;
    const auto lines = Parts(shipped.out, '\n');
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto f = Parts(lines[i], '\t');
        scoredBy[f.at(1)].insert(f.at(0));
    }
    const std::set<std::string> full = {"ree", "nicolas", "jzg", "kn", "thol"};
    EXPECT_EQ(scoredBy, (std::map<std::string, std::set<std::string>>{
                            {"srsw_mc_isotherms", full},
                            {"srsw_tmmc_saturation", full},
                            {"critical_point_potoff1998", full},
                            {"critical_point_vrabec2006", {"ljts", "pets"}},
                            {"ljts_vle_vrabec2006", {"ljts", "pets"}}}));
    // Asked for one potential's equations, the table and the data sets listed
    // under it are that potential's alone.
    const CommandRun truncated = Validate({"--eos", "lj-ts"});
    EXPECT_EQ(truncated.status, 0) << truncated.err;
    EXPECT_NE(truncated.out.find("critical_point_vrabec2006: J. Vrabec"), std::string::npos) << truncated.out;
    EXPECT_NE(truncated.out.find("ljts_vle_vrabec2006: J. Vrabec"), std::string::npos) << truncated.out;
    for (const char* other : {"srsw_mc_isotherms", "srsw_tmmc_saturation", "critical_point_potoff1998", "thol"})
        EXPECT_EQ(truncated.out.find(other), std::string::npos) << other << "\n" << truncated.out;
}

TEST_F(ValidateFiles, BadDataOrUsageIsRefused) {
    Write("bad.csv", "T,rho,P\n1,0.5,0.1\n");
    const CommandRun bad = Validate({"--data", (dir() / "bad.csv").string()});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.err.find("unknown column \"P\""), std::string::npos) << bad.err;
    EXPECT_EQ(Validate({"--data", (dir() / "missing.csv").string()}).status, 1);
    EXPECT_EQ(Validate({"--eos", "nope"}).status, 2);
    EXPECT_EQ(Validate({"extra"}).status, 2);
    EXPECT_EQ(Validate({"--frobnicate"}).status, 2);
}

// The summaries made in parts without keeping the points are those of all the
// points at once, to the last bit: 10,000 rows are three parts of 4096. A bad
// row in the last part is found before any scoring.
TEST(Deviations, SummariesWithoutThePointsAreThoseWithThem) {
    std::string text = "T,rho,p,p_unc,u\n";
    for (int i = 0; i < 10000; ++i) {
        std::string row;
        fdravel::AppendNumber(row, 1.0 + (i % 40) * 0.05);
        row += ',';
        fdravel::AppendNumber(row, 0.01 + (i % 97) * 0.01);  // up to 0.97, where some equation may fail
        row += ',';
        fdravel::AppendNumber(row, 0.1 + 1e-4 * i);
        row += i % 3 == 0 ? ",0.01," : ",,";
        if (i % 5 == 0) fdravel::AppendNumber(row, -1.0 - 1e-4 * i);
        text += row + '\n';
    }
    const fdravel::simdata::DataSet set = fdravel::simdata::ParseDataText(text, "runs", "runs.csv");
    const auto kept = fdravel::validation::ValidateStatePoints(AllEquations(), "runs", fdravel::simdata::StatePoints(set));
    const auto streamed = fdravel::validation::SummarizeStatePoints(AllEquations(), "runs", set);
    ASSERT_EQ(kept.points.size(), 5u * (10000 + 2000));
    ASSERT_EQ(streamed.size(), kept.summaries.size());
    for (std::size_t i = 0; i < kept.summaries.size(); ++i) {
        const auto& a = kept.summaries[i];
        const auto& b = streamed[i];
        SCOPED_TRACE(a.eos + " " + a.quantity);
        EXPECT_EQ(std::tie(a.eos, a.dataset, a.quantity, a.n, a.failed, a.withUncertainty),
                  std::tie(b.eos, b.dataset, b.quantity, b.n, b.failed, b.withUncertainty));
        EXPECT_EQ(a.meanAbs, b.meanAbs);
        EXPECT_EQ(a.maxAbs, b.maxAbs);
        EXPECT_EQ(a.meanAbsInUncertainty, b.meanAbsInUncertainty);
        EXPECT_EQ(a.maxAbsInUncertainty, b.maxAbsInUncertainty);
    }
    const fdravel::simdata::DataSet bad = fdravel::simdata::ParseDataText(text + "1,-0.5,0.1,,\n", "runs", "runs.csv");
    EXPECT_THROW(fdravel::validation::SummarizeStatePoints(AllEquations(), "runs", bad), fdravel::simdata::DataFileError);
}

// A pipe, a device or a directory is refused at once with exit 1; a cell or
// a file name that would drive the terminal is shown escaped.
TEST_F(ValidateFiles, SpecialFilesAreRefusedAndEchoesAreEscaped) {
    const std::filesystem::path fifo = dir() / "f.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo.string(), std::string("/dev/zero"), dir().string()}) {
        const CommandRun r = Validate({"--data", path});
        EXPECT_EQ(r.status, 1) << path;
        EXPECT_EQ(r.err.rfind("ljstate: " + path + ": is a ", 0), 0u) << r.err;
    }

    Write("x.csv", "T,rho,p\n1,0.5,\xff\x1b[2J\n");
    const CommandRun cell = Validate({"--data", (dir() / "x.csv").string()});
    EXPECT_EQ(cell.status, 1);
    EXPECT_EQ(cell.err, "ljstate: " + (dir() / "x.csv").string() + ":2: column p: \"\\xff\\x1b[2J\" is not a number\n");

    const std::string odd = "run\x1b]0;X\x07\nB";
    Write(odd + ".csv", "# source: made \x1b[2J here\nT,rho,p\n1.5,0.5,0.4\n");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--eos", "kn"}, {"--eos", "kn", "--points"}, {"--eos", "kn", "--tsv", "--points"}}) {
        std::vector<std::string> all = args;
        all.insert(all.end(), {"--data", (dir() / (odd + ".csv")).string()});
        const CommandRun r = Validate(all);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("run\\x1b]0;X\\x07\\x0aB"), std::string::npos) << r.out;
    }
    EXPECT_NE(Validate({"--data", (dir() / (odd + ".csv")).string()}).out.find("made \\x1b[2J here"), std::string::npos);
}

// A "# potential:" note that would drive the terminal, or that is huge, is
// echoed escaped and cut like every echo (escape_text.h).
TEST_F(ValidateFiles, AnUnknownPotentialIsEchoedEscapedAndCut) {
    Write("x.csv", "# potential: \x1b[2J\x1b]0;pwned\x07\nT,rho,p\n1,0.5,0.1\n");
    const CommandRun odd = Validate({"--data", (dir() / "x.csv").string()});
    EXPECT_EQ(odd.status, 1);
    EXPECT_EQ(odd.err, "ljstate: " + (dir() / "x.csv").string() +
                           ": potential '\\x1b[2J\\x1b]0;pwned\\x07' is not lj-full or lj-ts\n");
    Write("big.csv", "# potential: " + std::string(2 << 20, 'q') + "\nT,rho,p\n1,0.5,0.1\n");
    const CommandRun big = Validate({"--data", (dir() / "big.csv").string()});
    EXPECT_EQ(big.status, 1);
    EXPECT_EQ(big.err, "ljstate: " + (dir() / "big.csv").string() + ": potential '" + std::string(80, 'q') +
                           "…' is not lj-full or lj-ts\n");
}

// Restores an environment variable when it goes out of scope.
class EnvironmentSetting {
public:
    EnvironmentSetting(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvironmentSetting() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    EnvironmentSetting(const EnvironmentSetting&) = delete;
    EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The data directory (FDRAVEL_DATA_DIR) may hold anyone's files: their names
// and source notes reach the tables as a --data file's do, escaped and cut,
// in every form of the output, and a tab in a name splits no TSV row. A
// directory that is not there is named escaped as well.
TEST_F(ValidateFiles, TheDataDirectorysNamesAndSourcesAreEscaped) {
    const std::string points = "T,rho,p\n1.5,0.5,0.4\n";
    Write("e\x1b[31mvil.csv", "# source: made \x1b[2J here\n" + points);
    Write("\xff.csv", points);
    Write("a\tb.csv", "# source: " + std::string(300, 's') + "\n" + points);
    const EnvironmentSetting data("FDRAVEL_DATA_DIR", dir().string());
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--eos", "kn"},
                                                 {"--eos", "kn", "--points"},
                                                 {"--eos", "kn", "--tsv"},
                                                 {"--eos", "kn", "--tsv", "--points"}}) {
        const bool tsv = args.size() > 2 && args[2] == "--tsv";
        SCOPED_TRACE(args.back());
        const CommandRun r = Validate(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find('\xff'), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("e\\x1b[31mvil"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("\\xff"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("a\\x09b"), std::string::npos) << r.out;
        if (tsv) {
            const auto lines = Parts(r.out, '\n');
            for (const std::string& line : lines) {
                EXPECT_EQ(Parts(line + "\t", '\t').size(), Parts(lines[0] + "\t", '\t').size()) << line;
            }
        } else {
            EXPECT_NE(r.out.find("  e\\x1b[31mvil: made \\x1b[2J here\n"), std::string::npos) << r.out;
            EXPECT_NE(r.out.find("  \\xff: " + (dir() / "\\xff.csv").string() + "\n"), std::string::npos) << r.out;
            EXPECT_NE(r.out.find("  a\\x09b: " + std::string(80, 's') + "…\n"), std::string::npos) << r.out;
        }
    }

    const std::string missing = "x\x1b[2J" + std::string(100, 'd');
    const EnvironmentSetting nowhere("FDRAVEL_DATA_DIR", missing);
    const CommandRun none = Validate({});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "ljstate: the simulation data files were not found (searched: " +
                            fdravel::EscapeForMessage(missing) + "); FDRAVEL_DATA_DIR is set\n");
    EXPECT_EQ(none.err.find('\x1b'), std::string::npos);
}

// The data directory scored in parts gives the summaries of all its points
// at once, to the last bit, in the same order: the shipped sets and a set of
// 10,000 state points (three parts) of each potential.
TEST_F(ValidateFiles, TheDataDirectoryScoredInPartsGivesTheSummariesOfAllItsPoints) {
    for (const auto& entry : std::filesystem::directory_iterator(fdravel::simdata::FindDataDirectory())) {
        if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), dir() / entry.path().filename());
    }
    std::string text = "T,rho,p,u\n";
    for (int i = 0; i < 10000; ++i) {
        std::string row;
        fdravel::AppendNumber(row, 0.9 + (i % 40) * 0.05);
        row += ',';
        fdravel::AppendNumber(row, 0.01 + (i % 97) * 0.01);
        row += ',';
        fdravel::AppendNumber(row, 0.1 + 1e-4 * i);
        row += ',';
        fdravel::AppendNumber(row, -1.0 - 1e-4 * i);
        text += row + '\n';
    }
    Write("runs_full.csv", text);
    Write("runs_ts.csv", "# potential: lj-ts\n" + text);
    const auto kept = fdravel::validation::ValidateAgainstReference(AllEquations(), fdravel::validation::LoadReferenceData(dir()));
    const auto sets = fdravel::simdata::ReadDataDirectory(dir());
    const auto parts = fdravel::validation::SummarizeDataSets(AllEquations(), sets);
    ASSERT_EQ(parts.size(), kept.summaries.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto& a = kept.summaries[i];
        const auto& b = parts[i];
        SCOPED_TRACE(a.eos + " " + a.dataset + " " + a.quantity);
        EXPECT_EQ(std::tie(a.eos, a.dataset, a.quantity, a.n, a.failed, a.withUncertainty),
                  std::tie(b.eos, b.dataset, b.quantity, b.n, b.failed, b.withUncertainty));
        EXPECT_EQ(a.meanAbs, b.meanAbs);
        EXPECT_EQ(a.maxAbs, b.maxAbs);
        EXPECT_EQ(a.meanAbsInUncertainty, b.meanAbsInUncertainty);
        EXPECT_EQ(a.maxAbsInUncertainty, b.maxAbsInUncertainty);
    }
    // A bad row in the last part of a set is found before any scoring, as
    // the whole directory's reading finds it.
    Write("runs_full.csv", text + "1,-0.5,0.1,-1\n");
    EXPECT_THROW(fdravel::validation::SummarizeDataSets(AllEquations(), fdravel::simdata::ReadDataDirectory(dir())),
                 fdravel::simdata::DataFileError);
}

// ---- docs/validation.md ----------------------------------------------------

// The cells of a Markdown table row: "| a | b \| c |" -> {"a", "b | c"}.
std::vector<std::string> MarkdownCells(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
            cell += '|';
            ++i;
        } else if (line[i] == '|') {
            const auto b = cell.find_first_not_of(' ');
            const auto e = cell.find_last_not_of(' ');
            cells.push_back(b == std::string::npos ? "" : cell.substr(b, e - b + 1));
            cell.clear();
        } else {
            cell += line[i];
        }
    }
    return cells;
}

// The Markdown tables whose header starts with "eos", one after the other
// under the first one's header: the document may split the command's table
// into sections (the full potential's, the truncated fluid's).
std::vector<std::vector<std::string>> DocumentedTable() {
    std::ifstream in(FDRAVEL_TEST_VALIDATION_DOC);
    EXPECT_TRUE(in) << FDRAVEL_TEST_VALIDATION_DOC;
    std::vector<std::vector<std::string>> rows;
    bool inTable = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("|", 0) != 0) {
            inTable = false;
            continue;
        }
        auto cells = MarkdownCells(line);
        if (!inTable) {
            if (cells.empty() || cells[0] != "eos") continue;  // another table, or its rows
            inTable = true;
            if (rows.empty()) rows.push_back(cells);
            continue;
        }
        if (line.find("---") != std::string::npos) continue;  // the alignment row
        rows.push_back(cells);
    }
    return rows;
}

// The summary table of ljstate validate's readable output, cut at the
// header's column starts (cells may be empty).
std::vector<std::vector<std::string>> CommandTable() {
    const CommandRun r = Validate({});
    EXPECT_EQ(r.status, 0);
    const auto lines = Parts(r.out, '\n');
    std::vector<std::size_t> starts{0};
    const std::string& header = lines.at(0);
    for (std::size_t i = 2; i < header.size(); ++i) {
        if (header[i] != ' ' && header[i - 1] == ' ' && header[i - 2] == ' ') starts.push_back(i);
    }
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : lines) {
        if (line.empty()) break;
        std::vector<std::string> cells;
        for (std::size_t c = 0; c < starts.size(); ++c) {
            const std::size_t end = c + 1 < starts.size() ? starts[c + 1] : line.size();
            std::string cell = starts[c] < line.size() ? line.substr(starts[c], end - starts[c]) : "";
            cell.erase(cell.find_last_not_of(' ') + 1);
            cells.push_back(cell);
        }
        rows.push_back(cells);
    }
    return rows;
}

// The published table is the command's, and each equation keeps its figures:
// names, counts and units exactly, deviations within 1 % of the documented
// value (either way: a worse equation fails here, a better one asks for the
// document to be brought up to date).
TEST(ValidationDocument, TableIsTheCommandsAndEveryFigureHoldsWithinOnePerCent) {
    const auto documented = DocumentedTable();
    const auto generated = CommandTable();
    ASSERT_FALSE(documented.empty()) << "no table starting with \"| eos |\" in " << FDRAVEL_TEST_VALIDATION_DOC;
    ASSERT_EQ(documented.size(), generated.size());
    for (std::size_t r = 0; r < generated.size(); ++r) {
        ASSERT_EQ(documented[r].size(), generated[r].size()) << "row " << r;
        for (std::size_t c = 0; c < generated[r].size(); ++c) {
            const std::string& doc = documented[r][c];
            const std::string& now = generated[r][c];
            const bool figure = r > 0 && (c == 5 || c == 6) && !doc.empty() && !now.empty();
            if (!figure) {
                EXPECT_EQ(doc, now) << "row " << r << " column " << c;
                continue;
            }
            const double documentedValue = std::stod(doc), value = std::stod(now);
            EXPECT_NEAR(value, documentedValue, 0.01 * std::fabs(documentedValue))
                << generated[r][0] << " " << generated[r][1] << " " << generated[r][2] << " column " << c;
        }
    }

    // The same figures straight from the library, at full precision.
    const auto v = fdravel::validation::ValidateAgainstReference(
        AllEquations(), fdravel::validation::LoadReferenceData(fdravel::simdata::FindDataDirectory()));
    ASSERT_EQ(v.summaries.size() + 1, documented.size());
    for (std::size_t i = 0; i < v.summaries.size(); ++i) {
        const auto& s = v.summaries[i];
        const auto& doc = documented[i + 1];
        SCOPED_TRACE(s.eos + " " + s.dataset + " " + s.quantity);
        EXPECT_EQ(doc[0], s.eos);
        EXPECT_EQ(doc[2], s.quantity);
        ASSERT_TRUE(s.meanAbs && s.maxAbs);
        EXPECT_NEAR(*s.meanAbs, std::stod(doc[5]), 0.01 * std::stod(doc[5]));
        EXPECT_NEAR(*s.maxAbs, std::stod(doc[6]), 0.01 * std::stod(doc[6]));
    }
}

}  // namespace
