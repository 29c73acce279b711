// ljstate virial, virial --landmarks and curves, run in-process: the TSV
// headers and rows, the exact rows of each potential, every curve point
// checked through ljstate props (Z on the Zeno curve, mu_JT on the
// Joule-Thomson inversion curve), where each curve starts, and bad input
// refused as props refuses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "fdravel/common/number_text.h"
#include "fdravel/eos/registry.h"
#include "fdravel/virial/equation_virial.h"
#include "fdravel/virial/exact_virial.h"
#include "tests/model_command_run.h"

namespace {

namespace virial = fdravel::virial;

std::vector<std::string> Lines(const std::string& s) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = s.find('\n', start)) != std::string::npos; start = nl + 1) {
        lines.push_back(s.substr(start, nl - start));
    }
    return lines;
}

// The rows of a TSV output as maps from its header's names.
std::vector<std::map<std::string, std::string>> Rows(const std::string& tsv) {
    const std::vector<std::string> lines = Lines(tsv);
    std::vector<std::map<std::string, std::string>> rows;
    if (lines.empty()) return rows;
    const std::vector<std::string> header = Split(lines[0], '\t');
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> fields = Split(lines[i], '\t');
        EXPECT_EQ(fields.size(), header.size()) << lines[i];
        std::map<std::string, std::string> row;
        for (std::size_t k = 0; k < header.size() && k < fields.size(); ++k) row[header[k]] = fields[k];
        rows.push_back(std::move(row));
    }
    return rows;
}

double Number(const std::string& text) { return fdravel::ReadNumber(text, "field"); }

// No output of these commands ever shows a number that is not finite.
void ExpectNoNonFinite(const std::string& text) {
    for (const char* word : {"nan", "inf", "NaN", "Inf"}) EXPECT_EQ(text.find(word), std::string::npos) << word;
}

const fdravel::eos::Equation& Eq(const char* name) { return *fdravel::eos::FindEquation(name); }

TEST(VirialCommand, EachEquationsCoefficientsThenTheExactRowOfItsPotential) {
    const CommandRun r = RunModelCommand({"virial", "--tsv", "--eos", "thol,kn", "1", "2.5"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "eos\tT\tB2\tB3\tB4");
    const virial::VirialCoefficients thol = virial::EquationVirial(Eq("thol"), 1.0);
    EXPECT_EQ(lines[1], "thol\t1\t" + fdravel::NumberText(thol.B2) + "\t" + fdravel::NumberText(thol.B3) + "\t" +
                            fdravel::NumberText(thol.B4));
    EXPECT_EQ(lines[2].substr(0, 5), "kn\t1\t");
    // The exact row: B2 and B3 of the pair potential, B4 empty.
    EXPECT_EQ(lines[3], "exact-lj-full\t1\t" + fdravel::NumberText(virial::ExactB2(virial::Potential::kFull, 1).B2) +
                            "\t" + fdravel::NumberText(virial::ExactB3(virial::Potential::kFull, 1)) + "\t");
    EXPECT_EQ(lines[6].substr(0, 18), "exact-lj-full\t2.5\t");
}

TEST(VirialCommand, AListOfBothPotentialsGetsBothExactRows) {
    const CommandRun r = RunModelCommand({"virial", "--tsv", "--eos", "all", "1.3"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = Rows(r.out);
    ASSERT_EQ(rows.size(), fdravel::eos::Equations().size() + 2);
    EXPECT_EQ(rows[rows.size() - 2].at("eos"), "exact-lj-full");
    EXPECT_EQ(rows[rows.size() - 2].at("potential"), "lj-full");
    EXPECT_EQ(rows.back().at("eos"), "exact-lj-ts");
    EXPECT_EQ(rows.back().at("potential"), "lj-ts");
    EXPECT_EQ(Number(rows.back().at("B3")), virial::ExactB3(virial::Potential::kTruncatedShifted, 1.3));
    ExpectNoNonFinite(r.out);
}

// Outside 0.3 <= T* <= 1000 there is no exact row: a message and exit
// status 1, the equations' rows still printed.
TEST(VirialCommand, ATemperatureOutsideTheExactRangeKeepsTheEquationsRows) {
    const CommandRun r = RunModelCommand({"virial", "--tsv", "--eos", "thol", "0.25"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "T* = 0.25 is outside the range of the exact virial coefficients, 0.3 <= T* <= 1000\n");
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].substr(0, 10), "thol\t0.25\t");
}

TEST(VirialCommand, LandmarksOfEachEquationAndExactlyEmptyWhereThereIsNone) {
    const CommandRun r = RunModelCommand({"virial", "--landmarks", "--tsv", "--eos", "lj-ts"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "eos\tT_Boyle\tT_JT0\tT_Amagat0");
    // PeTS's B2 rises all the way to T* = 1000: no Amagat temperature.
    EXPECT_EQ(lines[2].substr(0, 5), "pets\t");
    EXPECT_EQ(lines[2].back(), '\t');
    const virial::VirialLandmarks exact = virial::ExactLandmarks(virial::Potential::kTruncatedShifted);
    EXPECT_EQ(lines[3], "exact-lj-ts\t" + fdravel::NumberText(*exact.boyle) + "\t" +
                            fdravel::NumberText(*exact.jouleThomson) + "\t" + fdravel::NumberText(*exact.amagat));
    // ljts's Amagat temperature lies above its stated range: printed, and named.
    EXPECT_NE(r.err.find("ljstate: outside the equation's stated range: ljts T_Amagat0 (0.56 <= T* <= 11"),
              std::string::npos)
        << r.err;
}

// The acceptance of the curves on the reference equation: Z from props is
// 1 +- 1e-10 on every point of the Zeno curve, and mu_JT from props is zero
// within 1e-9 of its terms' scale on the Joule-Thomson inversion curve:
// mu_JT = (T alpha_p - 1) / (rho c_p), so |mu_JT| rho c_p <= 1e-9 (|T alpha_p| + 1).
TEST(CurvesCommand, PropsConfirmsEveryPointOfTheReferenceEquationsCurves) {
    const CommandRun curves = RunModelCommand({"curves", "--eos", "thol", "--tsv"});
    ASSERT_EQ(curves.status, 0) << curves.err;
    ExpectNoNonFinite(curves.out);
    const auto points = Rows(curves.out);
    ASSERT_EQ(Lines(curves.out)[0], "eos\tcurve\tT\trho\tp");
    std::string input;
    for (const auto& p : points) input += p.at("T") + " " + p.at("rho") + "\n";
    const CommandRun props = RunModelCommand({"props", "--eos", "thol", "--tsv", "-"}, input);
    // The zero-density ends are no state of props (rho* = 0 is the ideal gas
    // there and props computes it too); every row answers.
    ASSERT_EQ(props.status, 0) << props.err;
    const auto states = Rows(props.out);
    ASSERT_EQ(states.size(), points.size());
    int zeno = 0, jt = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        ASSERT_EQ(states[i].at("T"), points[i].at("T"));
        ASSERT_EQ(states[i].at("rho"), points[i].at("rho"));
        const std::string& curve = points[i].at("curve");
        if (curve == "zeno") {
            ++zeno;
            EXPECT_NEAR(Number(states[i].at("Z")), 1.0, 1e-10) << points[i].at("T") << " " << points[i].at("rho");
        } else if (curve == "jt-inversion") {
            ++jt;
            const double rho = Number(states[i].at("rho")), T = Number(states[i].at("T"));
            if (rho == 0) continue;  // mu_JT of the ideal gas: no terms to compare with
            const double muJT = Number(states[i].at("mu_JT")), cp = Number(states[i].at("cp"));
            const double alphaP = Number(states[i].at("alpha_p"));
            EXPECT_LE(std::fabs(muJT) * rho * cp, 1e-9 * (std::fabs(T * alphaP) + 1)) << T << " " << rho;
        }
        EXPECT_NEAR(Number(states[i].at("p")), Number(points[i].at("p")), 1e-14 * (1 + Number(points[i].at("p"))));
    }
    EXPECT_GT(zeno, 20);
    EXPECT_GT(jt, 20);
}

// Every curve of every equation starts at the equation's own landmark of
// `virial --landmarks`, the very number, at zero density and pressure; an
// equation without the landmark has no such curve.
TEST(CurvesCommand, EveryCurveStartsAtItsEquationsOwnLandmark) {
    const CommandRun curves = RunModelCommand({"curves", "--eos", "all", "--tsv"});
    ASSERT_EQ(curves.status, 0) << curves.err;
    const CommandRun landmarks = RunModelCommand({"virial", "--landmarks", "--eos", "all", "--tsv"});
    ASSERT_EQ(landmarks.status, 0);
    std::map<std::string, std::map<std::string, std::string>> landmark;
    for (const auto& row : Rows(landmarks.out)) landmark[row.at("eos")] = row;
    const std::map<std::string, std::string> column = {
        {"zeno", "T_Boyle"}, {"boyle", "T_Boyle"}, {"jt-inversion", "T_JT0"}, {"amagat", "T_Amagat0"}};
    std::map<std::string, int> started;
    std::string previous;
    for (const auto& p : Rows(curves.out)) {
        const std::string key = p.at("eos") + " " + p.at("curve");
        if (key == previous) continue;
        previous = key;
        ++started[p.at("eos")];
        EXPECT_EQ(p.at("T"), landmark.at(p.at("eos")).at(column.at(p.at("curve")))) << key;
        EXPECT_EQ(p.at("rho"), "0") << key;
        EXPECT_EQ(p.at("p"), "0") << key;
    }
    for (const fdravel::eos::Equation& eq : fdravel::eos::Equations()) {
        const bool amagat = !landmark.at(std::string(eq.Name())).at("T_Amagat0").empty();
        EXPECT_EQ(started[std::string(eq.Name())], amagat ? 4 : 3) << eq.Name();
    }
    // One note per curve on standard error, none on standard output.
    EXPECT_NE(curves.err.find("ljstate: pets amagat: no Amagat temperature in 0.3 <= T* <= 1000, no curve; the "
                              "condition also holds off the curve, at "),
              std::string::npos);
    EXPECT_NE(curves.err.find("ljstate: thol zeno: from T* = 3.41678 at zero density to the freezing line at"),
              std::string::npos)
        << curves.err;
    EXPECT_NE(curves.err.find("ljstate: nicolas amagat: from T* = 14.4852 at zero density to the freezing line at "),
              std::string::npos);
    EXPECT_NE(curves.err.find("; turns back in T* at T* = "), std::string::npos);
}

// Refused as props refuses the same input: the same message and exit status.
TEST(VirialCommands, RefuseBadInputAsPropsDoes) {
    for (const char* bad : {"0", "-0.5", "inf", "nan", "1x"}) {
        const CommandRun props = RunModelCommand({"props", bad, "0.5"});
        const CommandRun v = RunModelCommand({"virial", "1", bad});
        EXPECT_EQ(v.status, props.status) << bad;
        EXPECT_EQ(v.err, props.err) << bad;
        EXPECT_EQ(v.out, "") << "nothing is computed when an argument is refused";
    }
    const CommandRun unknown = RunModelCommand({"props", "--eos", "thol,vdw", "1", "0.5"});
    ASSERT_EQ(unknown.status, 2);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"virial", "--eos", "thol,vdw", "1"}, {"virial", "--landmarks", "--eos", "thol,vdw"},
          {"curves", "--eos", "thol,vdw"}}) {
        const CommandRun r = RunModelCommand(args);
        EXPECT_EQ(r.status, unknown.status) << args[0];
        EXPECT_EQ(r.err, unknown.err) << args[0];
    }
    const struct {
        std::vector<std::string> args;
        const char* message;
    } usage[] = {
        {{"virial"}, "ljstate: virial needs at least one temperature T\nTry 'ljstate --help'.\n"},
        {{"virial", "--landmarks", "1"}, "ljstate: virial --landmarks takes no temperatures\nTry 'ljstate --help'.\n"},
        {{"curves", "1"}, "ljstate: curves takes no operands\nTry 'ljstate --help'.\n"},
        {{"curves", "--points", "3"}, "ljstate: unknown option '--points' for curves\nTry 'ljstate --help'.\n"},
    };
    for (const auto& c : usage) {
        const CommandRun r = RunModelCommand(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
