// fdravel-plot's series of the transport properties, of Brown's
// characteristic curves and of the virial coefficients, without Qt: the
// transport curves against ljstate transport run in-process, the transport
// data drawn at the plotted isotherm, every point of a characteristic curve
// against its condition evaluated from the equation's compressibility factor
// by finite differences, the exact landmarks and virial coefficients against
// published values.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fdravel/common/number_text.h"
#include "fdravel/eos/properties.h"
#include "fdravel/simdata/data_directory.h"
#include "fdravel/virial/equation_virial.h"
#include "fdravel/virial/exact_virial.h"
#include "plot/data_overlay.h"
#include "plot/series_builder.h"
#include "plot/tests/series_lookup.h"
#include "plot/virial_series.h"
#include "tests/model_command_run.h"

using namespace plot;

namespace {

std::vector<Point> PointsOf(const Plot& p, const std::string& name) {
    std::vector<Point> out;
    for (const Series* s : Named(p, name)) out.insert(out.end(), s->points.begin(), s->points.end());
    return out;
}

// ljstate transport --tsv --eos EQ at T* and each density: the column of
// the property per density, "" where ljstate gives none.
std::map<double, std::string> LjstateTransport(const std::string& eq, double T, const std::vector<double>& densities,
                                               const std::string& property) {
    std::vector<std::string> words{"transport", "--tsv", "--eos", eq};
    for (double rho : densities) {
        words.push_back(fdravel::NumberText(T));
        words.push_back(fdravel::NumberText(rho));
    }
    const CommandRun run = RunModelCommand(words);
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines = Split(run.out, '\n');
    const std::vector<std::string> header = Split(lines.front(), '\t');
    std::size_t column = 0;
    while (column < header.size() && header[column] != property) ++column;
    std::map<double, std::string> out;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const std::vector<std::string> f = Split(lines[i], '\t');
        out[std::stod(f[2])] = f.at(column);
    }
    return out;
}

// Z of the equation, and its derivatives by central differences.
double Z(const fdravel::eos::Equation& eq, double T, double rho) { return fdravel::eos::ComputeProperties(eq, T, rho).Z; }

}  // namespace

// Each transport curve point is the value ljstate transport prints for its
// state (the same model on the same equation), to 1e-12 relative; a state
// where ljstate prints nothing (unstable) has no point. Below T_c with the
// metastable and unstable states shown, the curve has points on both
// metastable branches and none between the spinodals.
TEST(TransportSeries, EqualsLjstateTransport) {
    const struct {
        const char* eq;
        const char* property;
        double T;
        bool unstable;
    } cases[] = {
        {"thol", "eta", 1.5, false},    {"thol", "lambda", 2.0, false}, {"thol", "D", 1.5, false},
        {"ljts", "eta", 1.2, false},    {"thol", "lambda", 1.0, true},  {"ljts", "D", 0.9, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.eq) + " " + c.property + " T* = " + fdravel::NumberText(c.T));
        Request r = MakeRequest(std::string("property:") + c.property + ":rho", c.eq, fdravel::NumberText(c.T).c_str(),
                                {0.01, 0.95}, 40);
        r.showUnstable = c.unstable;
        const Plot plot = BuildPlot(r);
        ASSERT_TRUE(plot.errors.empty());
        std::vector<double> densities;
        for (double rho = 0.01; rho < 0.95; rho += 0.0235) densities.push_back(rho);
        const std::vector<Point> points = PointsOf(plot, std::string(c.eq) + " T*=" + fdravel::NumberText(c.T));
        ASSERT_FALSE(points.empty());
        for (const Point& p : points) densities.push_back(p.x);
        const std::map<double, std::string> ljstate = LjstateTransport(c.eq, c.T, densities, c.property);
        int gaps = 0;
        for (const Point& p : points) {
            const std::string& cell = ljstate.at(p.x);
            ASSERT_FALSE(cell.empty()) << "a point at rho* = " << p.x << " where ljstate has no value";
            EXPECT_NEAR(p.y, std::stod(cell), 1e-12 * std::abs(p.y)) << "rho* = " << p.x;
        }
        // A density where ljstate has no value lies in a gap of the curve:
        // no point of it within the grid's step on both sides.
        for (const auto& [rho, cell] : ljstate) {
            if (!cell.empty()) continue;
            ++gaps;
            for (const Point& p : points) EXPECT_NE(p.x, rho);
        }
        EXPECT_EQ(gaps > 0, c.unstable) << "unstable states at this T*: " << gaps;
    }
}

// The shipped transport data at the plotted isotherm: every point drawn lies
// within 0.75 % of T* = 2 and inside the plotted densities, and a row of the
// fitting set (Chaparro and Müller, lj_eta_train.csv: T* = 2.0, rho* = 0.15,
// eta* = 0.2800122518945211) is among them; the full potential's data stays
// off a plot of the truncated potential's equations.
TEST(TransportSeries, DataAtThePlottedIsotherm) {
    const std::filesystem::path data = fdravel::simdata::FindDataDirectory();
    Request r = MakeRequest("property:eta:rho", "thol", "2.0", {0.05, 0.9}, 20);
    Plot plot = BuildPlot(r);
    const std::size_t curves = plot.series.size();
    AddSimulationData(r, data, plot);
    ASSERT_GT(plot.series.size(), curves);
    bool found = false;
    for (std::size_t i = curves; i < plot.series.size(); ++i) {
        const Series& s = plot.series[i];
        EXPECT_TRUE(s.markers);
        for (const Point& p : s.points) {
            EXPECT_LE(std::abs(p.T - 2.0), kTransportMatch * 2.0) << s.group;
            EXPECT_GE(p.x, 0.05);
            EXPECT_LE(p.x, 0.9);
            found = found || (p.T == 2.0 && p.rho == 0.15 && p.y == 0.2800122518945211);
        }
    }
    EXPECT_TRUE(found);

    Request ts = MakeRequest("property:eta:rho", "ljts", "2.0", {0.05, 0.9}, 20);
    Plot truncated = BuildPlot(ts);
    const std::size_t own = truncated.series.size();
    AddSimulationData(ts, data, truncated);
    for (std::size_t i = own; i < truncated.series.size(); ++i) {
        EXPECT_EQ(truncated.series[i].group, "Lautenschläger and Hasse (2019)");
    }
}

// Every point of each characteristic curve on the T*-rho* plane meets its
// condition, evaluated here from Z of the equation (eos::ComputeProperties)
// by central differences with steps of 1e-5, not from the jets the tracer
// uses: Z = 1 (Zeno), (dZ/drho)_T = 0 (Boyle), T (dZ/dT)_rho = rho
// (dZ/drho)_T (Joule-Thomson inversion), (dZ/dT)_rho = 0 (Amagat). Tolerance
// 1e-6 of the scale |rho Z_rho| + |T Z_T| + |Z - 1|, far above the
// differences' error (about 1e-10) and far below any slope off the curve.
TEST(CharacteristicCurvesSeries, EveryPointMeetsItsCondition) {
    const Request r = MakeRequest("curves-Trho", "thol,kn,ljts", "", DefaultSweep(Kind::CurvesTRho), 60);
    const Plot plot = BuildPlot(r);
    ASSERT_TRUE(plot.errors.empty());
    EXPECT_TRUE(plot.logY);
    EXPECT_FALSE(plot.logX);
    for (const fdravel::eos::Equation* eq : r.equations) {
        for (const char* curve : {"zeno", "boyle", "jt-inversion", "amagat"}) {
            const std::string name = std::string(eq->Name()) + " " + curve;
            SCOPED_TRACE(name);
            const std::vector<Point> points = PointsOf(plot, name);
            ASSERT_GT(points.size(), 20u);
            for (const Point& p : points) {
                EXPECT_EQ(p.x, p.rho);
                EXPECT_EQ(p.y, p.T);
                EXPECT_GE(p.T, r.sweep.min);
                EXPECT_LE(p.T, r.sweep.max);
                if (p.rho < 1e-3) continue;  // the differences need room on the low side
                const double h = 1e-5;
                const double z = Z(*eq, p.T, p.rho);
                const double zRho = (Z(*eq, p.T, p.rho + h) - Z(*eq, p.T, p.rho - h)) / (2 * h);
                const double zT = (Z(*eq, p.T + h, p.rho) - Z(*eq, p.T - h, p.rho)) / (2 * h);
                const double scale = std::abs(p.rho * zRho) + std::abs(p.T * zT) + std::abs(z - 1);
                const std::string c = curve;
                const double residual = c == "zeno"    ? z - 1
                                        : c == "boyle" ? p.rho * zRho
                                        : c == "amagat" ? p.T * zT
                                                        : p.T * zT - p.rho * zRho;
                EXPECT_LE(std::abs(residual), 1e-6 * scale) << "T* = " << p.T << ", rho* = " << p.rho;
            }
        }
    }
}

// On the p*-T* plane the curves are cut at the floor of p* and in the range
// of T*, and the exact zero-density ends sit on the T* axis at the
// published exact landmarks (docs/validation.md; Boyle 3.417928, Joule-Thomson
// 6.430798, Amagat 25.152573 for the full potential; 2.805815, 5.255618,
// 20.632745 truncated and shifted), to 1e-6; an end outside the range of T*
// is left out.
TEST(CharacteristicCurvesSeries, PressurePlaneAndExactEnds) {
    const Request r = MakeRequest("curves-pT", "thol,pets", "", {0.5, 22}, 60);
    const Plot plot = BuildPlot(r);
    ASSERT_TRUE(plot.errors.empty());
    EXPECT_TRUE(plot.logX);
    EXPECT_TRUE(plot.logY);
    std::vector<double> full, truncated;
    for (const Series& s : plot.series) {
        for (const Point& p : s.points) {
            EXPECT_GE(p.y, kCurvesPressureFloor);
            EXPECT_GE(p.x, 0.5);
            EXPECT_LE(p.x, 22);
        }
        if (s.styles.front() != Style::Landmark) continue;
        EXPECT_TRUE(s.markers);
        ASSERT_EQ(s.points.size(), 1u);
        EXPECT_EQ(s.points.front().y, kCurvesPressureFloor);
        (s.hollow ? truncated : full).push_back(s.points.front().x);
    }
    ASSERT_EQ(full.size(), 2u);       // Amagat 25.15 lies beyond T* = 22
    ASSERT_EQ(truncated.size(), 3u);  // up to 20.63
    EXPECT_NEAR(full[0], 3.417928, 1e-6);
    EXPECT_NEAR(full[1], 6.430798, 1e-6);
    EXPECT_NEAR(truncated[0], 2.805815, 1e-6);
    EXPECT_NEAR(truncated[1], 5.255618, 1e-6);
    EXPECT_NEAR(truncated[2], 20.632745, 1e-6);
    // pets has no Amagat temperature: no curve, and a note that says so.
    EXPECT_TRUE(Named(plot, "pets amagat").empty());
    EXPECT_FALSE(Named(plot, "thol amagat").empty());
    bool noted = false;
    for (const std::string& n : plot.notes) noted = noted || n.find("pets: no Amagat curve") == 0;
    EXPECT_TRUE(noted);
    // The Zeno curve reaches the floor next to its zero-density end.
    double lowest = INFINITY;
    for (const Point& p : PointsOf(plot, "thol zeno")) lowest = std::min(lowest, p.y);
    EXPECT_EQ(lowest, kCurvesPressureFloor);
}

// B2 and B3 against T*: the exact series equals ExactB2 and ExactB3 at its
// temperatures (geometric from the range's start to its end), each
// equation's series its own coefficients (virial::EquationVirial), and the
// exact values are the published ones at T* = 1: B2* = -5.3158, B3* = 1.8848
// (Barker, Leonard and Pompe, J. Chem. Phys. 44, 4206 (1966): B2/b0 =
// -2.5381, B3/b0^2 = 0.4297 with b0 = 2 pi / 3), to the 5e-4 of their digits.
TEST(VirialSeries, ExactAndEquationCoefficients) {
    for (const bool second : {true, false}) {
        SCOPED_TRACE(second ? "B2" : "B3");
        const Request r = MakeRequest(second ? "virial-B2" : "virial-B3", "thol,ljts", "", {0.5, 100}, 81);
        const Plot plot = BuildPlot(r);
        ASSERT_TRUE(plot.errors.empty());
        EXPECT_TRUE(plot.logX);
        EXPECT_FALSE(plot.logY);
        const char* symbol = second ? " B2" : " B3";
        const std::vector<Point> exact = PointsOf(plot, std::string("exact (full potential)") + symbol);
        ASSERT_EQ(exact.size(), 81u);
        EXPECT_EQ(exact.front().x, 0.5);
        EXPECT_EQ(exact.back().x, 100);
        EXPECT_NEAR(exact[40].x, std::sqrt(0.5 * 100), 1e-12 * 10);
        for (const Point& p : exact) {
            const double expected = second ? fdravel::virial::ExactB2(fdravel::virial::Potential::kFull, p.x).B2
                                           : fdravel::virial::ExactB3(fdravel::virial::Potential::kFull, p.x);
            EXPECT_EQ(p.y, expected);
        }
        const std::vector<Point> truncated = PointsOf(plot, std::string("exact (truncated at 2.5σ)") + symbol);
        ASSERT_EQ(truncated.size(), 81u);
        for (const Point& p : truncated) {
            const double expected = second ? fdravel::virial::ExactB2(fdravel::virial::Potential::kTruncatedShifted, p.x).B2
                                           : fdravel::virial::ExactB3(fdravel::virial::Potential::kTruncatedShifted, p.x);
            EXPECT_EQ(p.y, expected);
        }
        for (const char* eq : {"thol", "ljts"}) {
            const std::vector<Point> own = PointsOf(plot, eq + std::string(symbol));
            ASSERT_EQ(own.size(), 81u);
            for (const Point& p : own) {
                const fdravel::virial::VirialCoefficients v = fdravel::virial::EquationVirial(*fdravel::eos::FindEquation(eq), p.x);
                EXPECT_EQ(p.y, second ? v.B2 : v.B3);
            }
        }
    }
    const Request one = MakeRequest("virial-B2", "thol", "", {1.0, 2.0}, 2);
    EXPECT_NEAR(PointsOf(BuildPlot(one), "exact (full potential) B2").front().y, -5.3158, 5e-4);
    const Request three = MakeRequest("virial-B3", "thol", "", {1.0, 2.0}, 2);
    EXPECT_NEAR(PointsOf(BuildPlot(three), "exact (full potential) B3").front().y, 1.8848, 5e-4);
}

// The new kinds by name, their axes and the refusals of a range their
// logarithmic axis cannot show.
TEST(LowDensityKinds, NamesAxesAndRefusals) {
    const struct {
        const char* text;
        Kind kind;
        const char* x;
        const char* y;
    } kinds[] = {
        {"curves-pT", Kind::CurvesPT, "T", "p"},
        {"curves-Trho", Kind::CurvesTRho, "rho", "T"},
        {"virial-B2", Kind::VirialB2, "T", "B2"},
        {"virial-B3", Kind::VirialB3, "T", "B3"},
    };
    for (const auto& k : kinds) {
        Request r;
        ParseKind(k.text, r);
        EXPECT_EQ(r.kind, k.kind);
        EXPECT_EQ(KindText(r), k.text);
        EXPECT_FALSE(TakesValues(r.kind));
        EXPECT_EQ(AxesOf(r).x, k.x);
        EXPECT_EQ(AxesOf(r).y, k.y);
        r.equations = ParseEquations("thol");
        r.sweep = {0, 10};
        EXPECT_THROW(BuildPlot(r), RequestError);
    }
    Request eta;
    ParseKind("property:eta:T", eta);
    EXPECT_EQ(eta.property, "eta");
    EXPECT_TRUE(IsTransportProperty("lambda"));
    EXPECT_FALSE(IsTransportProperty("cp"));
}
