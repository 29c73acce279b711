// Each equation's own virial coefficients and landmarks against the same
// equation evaluated here in binary128 from its template, and Brown's
// characteristic curves: where they start, that every point meets its
// condition recomputed in binary128, where they end, and the shape Brown's
// rules ask of the reference equation's curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "fdravel/eos/registered_models.h"
#include "fdravel/eos/registry.h"
#include "fdravel/phase/generator/precise_phase.h"
#include "fdravel/phase/saturation.h"
#include "fdravel/phase/solid_fluid.h"
#include "fdravel/virial/characteristic_curves.h"
#include "fdravel/virial/equation_virial.h"

namespace {

namespace virial = fdravel::virial;
using Real = fdravel::phase::precise::Real;
using Series = fdravel::ad::Taylor<Real, 3>;

const fdravel::eos::Equation& Eq(std::string_view name) { return *fdravel::eos::FindEquation(name); }

// The rho*-series of alpha_r at (T, rho) in binary128.
template <typename Model>
Series PreciseSeries(const Real& T, const Real& rho) {
    return Model::AlphaR(Series(T), Series::Variable(rho));
}

// B2 and dB2/dT in binary128, the derivative by a central difference of
// step 1e-12 T (its error about 1e-24 of B2's scale).
template <typename Model>
std::pair<Real, Real> PreciseB2(double T) {
    const Real t(T), h = t * Real(1e-12);
    const Real up = PreciseSeries<Model>(t + h, 0).c[1], down = PreciseSeries<Model>(t - h, 0).c[1];
    return {PreciseSeries<Model>(t, 0).c[1], (up - down) / (2 * h)};
}

// The condition of a curve and the scale of its terms in binary128: alpha_rho
// and alpha_rhorho from the series, alpha_rhoT by a central difference.
template <typename Model>
std::pair<Real, Real> PreciseCondition(virial::CurveKind kind, double T, double rho) {
    const Real t(T), r(rho), h = t * Real(1e-12);
    const Series a = PreciseSeries<Model>(t, r);
    const Real first = a.c[1], second = r * 2 * a.c[2];
    const Real mixed = t * (PreciseSeries<Model>(t + h, r).c[1] - PreciseSeries<Model>(t - h, r).c[1]) / (2 * h);
    const Real scale = abs(first) + abs(second) + abs(mixed);
    switch (kind) {
        case virial::CurveKind::kZeno: return {first, scale};
        case virial::CurveKind::kBoyle: return {first + second, scale};
        case virial::CurveKind::kJouleThomson: return {mixed - first - second, scale};
        case virial::CurveKind::kAmagat: return {mixed, scale};
    }
    return {Real(0), scale};
}

// Every model of the registry as its short name and a check run on it.
struct ModelCase {
    std::string name;
    void (*virialCoefficients)();
    void (*landmarks)();
    void (*curves)();
};

template <typename Model>
void CheckVirialCoefficients() {
    const fdravel::eos::Equation& eq = Eq(Model::kInfo.name);
    for (double T : {0.5, 0.7, 1.0, 1.5, 2.0, 3.4, 5.0, 10.0, 30.0, 100.0}) {
        const virial::VirialCoefficients b = virial::EquationVirial(eq, T);
        const Series s = PreciseSeries<Model>(Real(T), Real(0));
        const double exact[3] = {static_cast<double>(s.c[1]), static_cast<double>(2 * s.c[2]),
                                 static_cast<double>(3 * s.c[3])};
        const double got[3] = {b.B2, b.B3, b.B4};
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(got[k], exact[k], 1e-10 * std::max(1.0, std::fabs(exact[k])))
                << Model::kInfo.name << " B" << k + 2 << " at T* = " << T;
        }
        const virial::ExactSecondVirial b2 = virial::EquationSecondVirial(eq, T);
        const double dB2dT = static_cast<double>(PreciseB2<Model>(T).second);
        EXPECT_NEAR(b2.dB2dT, dB2dT, 1e-10 * std::max(1.0, std::fabs(dB2dT))) << Model::kInfo.name << " " << T;
    }
}

// Each landmark is a zero of its function of B2 to 1e-12 of T*: the
// function's value in binary128 over its slope.
template <typename Model>
void CheckLandmarks() {
    const virial::VirialLandmarks l = virial::EquationLandmarks(Eq(Model::kInfo.name));
    auto check = [](const std::optional<double>& T, auto g, const char* what) {
        ASSERT_TRUE(T.has_value()) << Model::kInfo.name << " " << what;
        const Real h = Real(*T) * Real(1e-9);
        const Real slope = (g(*T * (1 + 1e-9)) - g(*T * (1 - 1e-9))) / (2 * h);
        EXPECT_LE(static_cast<double>(abs(g(*T) / slope)), 1e-12 * *T) << Model::kInfo.name << " " << what;
    };
    check(l.boyle, [](double T) { return PreciseB2<Model>(T).first; }, "Boyle");
    check(
        l.jouleThomson, [](double T) { const auto b = PreciseB2<Model>(T); return b.first - Real(T) * b.second; },
        "Joule-Thomson");
    if (Model::kInfo.name == std::string_view("pets")) {
        // PeTS's B2 rises all the way to T* = 1000: no Amagat temperature.
        EXPECT_FALSE(l.amagat.has_value());
        for (double T : {100.0, 300.0, 999.0}) EXPECT_GT(PreciseB2<Model>(T).second, 0) << T;
    } else {
        check(l.amagat, [](double T) { return PreciseB2<Model>(T).second; }, "Amagat");
    }
}

template <typename Model>
void CheckCurves() {
    const fdravel::eos::Equation& eq = Eq(Model::kInfo.name);
    const virial::VirialLandmarks l = virial::EquationLandmarks(eq);
    for (const virial::CharacteristicCurve& c : virial::CharacteristicCurves(eq)) {
        const std::string what = std::string(Model::kInfo.name) + " " + std::string(virial::CurveName(c.kind));
        const std::optional<double> start =
            c.kind == virial::CurveKind::kJouleThomson ? l.jouleThomson
            : c.kind == virial::CurveKind::kAmagat     ? l.amagat
                                                        : l.boyle;
        if (!start) {
            EXPECT_TRUE(c.points.empty()) << what;
            continue;
        }
        ASSERT_GE(c.points.size(), 10u) << what;
        // It starts at the landmark, at zero density and pressure.
        EXPECT_EQ(c.points.front().T, *start) << what;
        EXPECT_EQ(c.points.front().rho, 0.0) << what;
        EXPECT_EQ(c.points.front().p, 0.0) << what;
        // Every point meets the condition, recomputed in binary128, to
        // 1e-12 of its terms (and the double evaluation's rounding).
        for (const virial::CurvePoint& p : c.points) {
            const auto [residual, scale] = PreciseCondition<Model>(c.kind, p.T, p.rho);
            EXPECT_LE(static_cast<double>(abs(residual) / scale), 2e-12) << what << " T* = " << p.T << " rho* = " << p.rho;
        }
        // The last point lies on the boundary the curve ends at.
        const virial::CurvePoint& last = c.points.back();
        switch (c.end) {
            case virial::CurveEnd::kSaturation: {
                const fdravel::phase::SaturationState s = fdravel::phase::Saturation(eq, last.T);
                EXPECT_NEAR(last.rho, c.liquidSide ? s.rhoLiq : s.rhoVap, 1e-9) << what;
                break;
            }
            case virial::CurveEnd::kFreezing:
                EXPECT_NEAR(last.rho, fdravel::phase::FreezingDensity(std::max(last.T, fdravel::phase::kTripleTemperature)),
                            1e-12)
                    << what;
                break;
            case virial::CurveEnd::kSearchLimit:
                EXPECT_TRUE(std::fabs(last.T - virial::kExactLowestTemperature) <= 1e-12 ||
                            std::fabs(last.T - virial::kExactHighestTemperature) <= 1e-9 ||
                            std::fabs(last.rho - virial::kCurveDensityLimit) <= 1e-12)
                    << what << " T* = " << last.T << " rho* = " << last.rho;
                break;
            default: ADD_FAILURE() << what << " ends where it cannot be followed";
        }
    }
}

std::vector<ModelCase> Cases() {
    std::vector<ModelCase> cases;
    std::apply(
        [&](auto... registered) {
            (cases.push_back({std::string(decltype(registered)::Type::kInfo.name),
                              &CheckVirialCoefficients<typename decltype(registered)::Type>,
                              &CheckLandmarks<typename decltype(registered)::Type>,
                              &CheckCurves<typename decltype(registered)::Type>}),
             ...);
        },
        fdravel::eos::kRegisteredModels);
    return cases;
}

void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.name; }

class EveryEquation : public testing::TestWithParam<ModelCase> {};

// B2, B3, B4 and dB2/dT against the equation's own alpha_r in binary128,
// 1e-10 of max(1, |B|).
TEST_P(EveryEquation, VirialCoefficientsAreItsOwnDerivativesAtZeroDensity) { GetParam().virialCoefficients(); }

TEST_P(EveryEquation, LandmarksAreZerosOfItsOwnSecondVirialCoefficient) { GetParam().landmarks(); }

TEST_P(EveryEquation, CurvesStartAtItsLandmarksMeetTheirConditionsAndEndOnABoundary) { GetParam().curves(); }

INSTANTIATE_TEST_SUITE_P(Registry, EveryEquation, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ModelCase>& info) { return info.param.name; });

// Brown's rules for a physically sound equation: each curve has a single
// maximum in the p-T plane and no fold, and the maxima are ordered Amagat >
// Joule-Thomson inversion > Zeno > Boyle (the curves nest without crossing).
// Thol et al.'s reference equation follows them, as Stephan and Deiters,
// Int. J. Thermophys. 41, 147 (2020), found; its curves end on the freezing
// line (Zeno, Amagat) and on the saturated liquid (Boyle, Joule-Thomson).
TEST(CharacteristicCurves, TheReferenceEquationFollowsBrownsRules) {
    const std::vector<virial::CharacteristicCurve> curves = virial::CharacteristicCurves(Eq("thol"));
    std::vector<double> maxima;
    for (const virial::CharacteristicCurve& c : curves) {
        EXPECT_EQ(c.pressureMaxima, 1) << virial::CurveName(c.kind);
        EXPECT_TRUE(c.folds.empty()) << virial::CurveName(c.kind);
        EXPECT_TRUE(c.otherPieces.empty()) << virial::CurveName(c.kind);
        double highest = 0;
        for (const virial::CurvePoint& p : c.points) highest = std::max(highest, p.p);
        maxima.push_back(highest);
    }
    EXPECT_GT(maxima[3], maxima[2]);  // Amagat > Joule-Thomson
    EXPECT_GT(maxima[2], maxima[0]);  // Joule-Thomson > Zeno
    EXPECT_GT(maxima[0], maxima[1]);  // Zeno > Boyle
    EXPECT_EQ(curves[0].end, virial::CurveEnd::kFreezing);
    EXPECT_EQ(curves[1].end, virial::CurveEnd::kSaturation);
    EXPECT_TRUE(curves[1].liquidSide);
    EXPECT_EQ(curves[2].end, virial::CurveEnd::kSaturation);
    EXPECT_TRUE(curves[2].liquidSide);
    EXPECT_EQ(curves[3].end, virial::CurveEnd::kFreezing);
}

// A fold is reported where the curve turns back: Nicolas et al.'s Amagat
// curve first rises in T* from its landmark T* = 14.5 before it falls.
TEST(CharacteristicCurves, ReportsWhereACurveTurnsBack) {
    const virial::CharacteristicCurve c = virial::TraceCharacteristicCurve(Eq("nicolas"), virial::CurveKind::kAmagat);
    ASSERT_EQ(c.folds.size(), 1u);
    EXPECT_FALSE(c.folds[0].inDensity);
    double highest = 0;
    for (const virial::CurvePoint& p : c.points) highest = std::max(highest, p.T);
    EXPECT_GT(highest, c.points.front().T);
    EXPECT_NEAR(c.folds[0].T, highest, 0.02 * highest);
}

// PeTS has no Amagat temperature, yet its Amagat condition holds at finite
// density: the scan reports that piece, and each point it gives lies within
// two of its steps in ln T* (0.034) of a zero found here by bisection in
// binary128 at the same density.
TEST(CharacteristicCurves, ReportsPiecesOfTheConditionOffTheCurve) {
    const virial::CharacteristicCurve c = virial::TraceCharacteristicCurve(Eq("pets"), virial::CurveKind::kAmagat);
    EXPECT_TRUE(c.points.empty());
    ASSERT_FALSE(c.otherPieces.empty());
    for (const virial::CurvePiecePoint& q : c.otherPieces) {
        auto g = [&](double T) {
            return PreciseCondition<fdravel::models::Pets>(virial::CurveKind::kAmagat, T, q.rho).first;
        };
        double lo = q.T * std::exp(-0.034), hi = q.T * std::exp(0.034);
        ASSERT_NE(g(lo) < 0, g(hi) < 0) << q.T << " " << q.rho;
        for (int i = 0; i < 60; ++i) {
            const double mid = std::sqrt(lo * hi);
            ((g(mid) < 0) == (g(lo) < 0) ? lo : hi) = mid;
        }
        EXPECT_NEAR(std::log(lo), std::log(q.T), 0.034);
    }
}

}  // namespace
