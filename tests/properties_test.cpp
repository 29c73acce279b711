// The property set of every equation: the published check table of Thol et
// al., and each derivative-based property against an independent route that
// the program does not use: finite differences of high order, in the test
// only, of the values themselves, along the path the property is defined on.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "fdravel/eos/evaluation_error.h"
#include "fdravel/eos/properties.h"
#include "fdravel/eos/registry.h"

namespace {

const fdravel::eos::Equation& Named(const char* name) {
    const fdravel::eos::Equation* eq = fdravel::eos::FindEquation(name);
    if (!eq) throw std::runtime_error(std::string("no equation ") + name);
    return *eq;
}

// Thol et al., J. Phys. Chem. Ref. Data 45, 023101 (2016), Table 8 (check
// values for computer implementation): p*, u_r, c_v,r = c_v - 3/2 and w*, to
// the eight significant digits given.
struct TholCheck {
    double T, rho, p, u, cvr, w;
};
constexpr TholCheck kTholChecks[] = {
    {0.8, 0.005, 3.8430053e-3, -5.4597389e-2, 5.5672903e-2, 1.1324263},
    {0.8, 0.8, 1.5894013e-2, -5.7174120, 0.95995160, 5.0522400},
    {1.0, 0.02, 1.7886470e-2, -0.18772644, 0.13016045, 1.2290934},
    {1.0, 0.71, 7.5247483e-2, -4.9564222, 0.68903536, 4.1644650},
    {2.0, 0.5, 1.0751638, -3.1525021, 0.31068090, 3.5186329},
    {5.0, 0.6, 6.9432008, -2.6956781, 0.31772707, 6.8375197},
    {7.0, 1.0, 41.531352, -0.62393078, 0.73348579, 14.201978},
};

// Half a unit in the eighth significant digit of the published value.
double EighthDigit(double published) {
    return 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(published))) - 7);
}

TEST(TholCheckTable, PressureEnergyHeatCapacityAndSpeedOfSound) {
    const fdravel::eos::Equation& thol = Named("thol");
    for (const TholCheck& c : kTholChecks) {
        SCOPED_TRACE(testing::Message() << "T* = " << c.T << ", rho* = " << c.rho);
        const fdravel::eos::Properties p = fdravel::eos::ComputeProperties(thol, c.T, c.rho);
        EXPECT_NEAR(p.p, c.p, EighthDigit(c.p));
        EXPECT_NEAR(p.u_r, c.u, EighthDigit(c.u));
        EXPECT_NEAR(p.cv - 1.5, c.cvr, EighthDigit(c.cvr));
        EXPECT_NEAR(p.w, c.w, EighthDigit(c.w));
    }
}

// --- Independent routes -------------------------------------------------

// The derivative of f at x by the central difference of sixth order.
double Derivative(const std::function<double(double)>& f, double x, double h) {
    return (f(x + 3 * h) - 9 * f(x + 2 * h) + 45 * f(x + h) - 45 * f(x - h) + 9 * f(x - 2 * h) - f(x - 3 * h)) /
           (60 * h);
}

// The root of g nearest x0 within 10 % of it: bracketed, then bisected to
// the last bit (g continuous there, with one sign change).
double Root(const std::function<double(double)>& g, double x0) {
    double lo = x0, hi = x0;
    for (double step = 1e-6 * x0;; step *= 2) {
        if (step > 0.1 * x0) throw std::runtime_error("no root near the state point");
        lo = x0 - step, hi = x0 + step;
        if ((g(lo) < 0) != (g(hi) < 0)) break;
    }
    const bool rising = g(hi) > 0;
    for (;;) {
        const double mid = 0.5 * (lo + hi);
        if (mid <= lo || mid >= hi) return mid;
        ((g(mid) > 0) == rising ? hi : lo) = mid;
    }
}

struct State {
    double T, rho;
};
// Stable single-phase states from dilute gas to dense liquid.
constexpr State kStates[] = {{0.8, 0.005}, {0.8, 0.85}, {1.5, 0.1}, {1.5, 0.5}, {1.5, 0.9}, {3.0, 0.3}, {3.0, 1.0}};

class IndependentRoutes : public testing::TestWithParam<std::string> {
protected:
    const fdravel::eos::Equation& eq = Named(GetParam().c_str());
    fdravel::eos::Properties At(double T, double rho) const { return fdravel::eos::ComputeProperties(eq, T, rho); }
    // Total entropy per atom in k, up to a constant: residual plus the ideal
    // monatomic gas 3/2 ln T - ln rho.
    double Entropy(double T, double rho) const { return At(T, rho).s_r + 1.5 * std::log(T) - std::log(rho); }
};

// Within 1e-7 of the value's size: the differences are good to about 1e-10.
void ExpectClose(double expected, double actual, double tolerance = 1e-7) {
    EXPECT_NEAR(actual, expected, tolerance * (1 + std::fabs(expected)));
}

TEST_P(IndependentRoutes, PressureAndChemicalPotentialFromAlphaR) {
    for (const State& s : kStates) {
        SCOPED_TRACE(testing::Message() << "T* = " << s.T << ", rho* = " << s.rho);
        const auto alpha = [&](double rho) { return eq.alphaR(s.T, rho); };
        const double dAlpha = Derivative(alpha, s.rho, 1e-3 * s.rho);
        const fdravel::eos::Properties p = At(s.T, s.rho);
        ExpectClose(s.rho * s.rho * s.T * dAlpha + s.rho * s.T, p.p);
        ExpectClose(s.rho * s.rho * s.T * dAlpha + s.rho * s.T, fdravel::eos::Pressure(eq, s.T, s.rho));
        // mu_r = d(rho A_res/N)/d rho at constant T.
        const auto density = [&](double rho) { return rho * s.T * eq.alphaR(s.T, rho); };
        ExpectClose(Derivative(density, s.rho, 1e-3 * s.rho), p.mu_r);
        // u_r = -T^2 d alpha_r / dT, s_r = -d(T alpha_r)/dT.
        const auto alphaT = [&](double T) { return eq.alphaR(T, s.rho); };
        ExpectClose(-s.T * s.T * Derivative(alphaT, s.T, 1e-3 * s.T), p.u_r);
        const auto free = [&](double T) { return T * eq.alphaR(T, s.rho); };
        ExpectClose(-Derivative(free, s.T, 1e-3 * s.T), p.s_r);
    }
}

TEST_P(IndependentRoutes, HeatCapacitiesFromEnergyAndEnthalpy) {
    for (const State& s : kStates) {
        SCOPED_TRACE(testing::Message() << "T* = " << s.T << ", rho* = " << s.rho);
        const fdravel::eos::Properties p = At(s.T, s.rho);
        // c_v = (du/dT) at constant rho, u = u_r + 3/2 T.
        const auto u = [&](double T) { return At(T, s.rho).u_r + 1.5 * T; };
        ExpectClose(Derivative(u, s.T, 1e-3 * s.T), p.cv);
        // c_p = (dh/dT) at constant p: the density found anew at each T.
        const auto hAtP = [&](double T) {
            const double rho = Root([&](double r) { return fdravel::eos::Pressure(eq, T, r) - p.p; }, s.rho);
            return At(T, rho).h;
        };
        ExpectClose(Derivative(hAtP, s.T, 1e-3 * s.T), p.cp, 1e-6);
    }
}

TEST_P(IndependentRoutes, CompressibilityExpansionAndSpeedOfSound) {
    for (const State& s : kStates) {
        SCOPED_TRACE(testing::Message() << "T* = " << s.T << ", rho* = " << s.rho);
        const fdravel::eos::Properties p = At(s.T, s.rho);
        const auto pOfRho = [&](double rho) { return fdravel::eos::Pressure(eq, s.T, rho); };
        const auto pOfT = [&](double T) { return fdravel::eos::Pressure(eq, T, s.rho); };
        const double dpdrho = Derivative(pOfRho, s.rho, 1e-3 * s.rho);
        const double dpdT = Derivative(pOfT, s.T, 1e-3 * s.T);
        ExpectClose(1 / (s.rho * dpdrho), p.kappa_T);
        ExpectClose(dpdT / (s.rho * dpdrho), p.alpha_p);
        // w^2 = (dp/drho) at constant entropy: the temperature found anew at each rho.
        const double s0 = Entropy(s.T, s.rho);
        const auto pAtS = [&](double rho) {
            const double T = Root([&](double t) { return Entropy(t, rho) - s0; }, s.T);
            return fdravel::eos::Pressure(eq, T, rho);
        };
        ExpectClose(std::sqrt(Derivative(pAtS, s.rho, 1e-3 * s.rho)), p.w, 1e-6);
    }
}

TEST_P(IndependentRoutes, JouleThomsonCoefficientAlongAnIsenthalp) {
    for (const State& s : kStates) {
        SCOPED_TRACE(testing::Message() << "T* = " << s.T << ", rho* = " << s.rho);
        const fdravel::eos::Properties p = At(s.T, s.rho);
        // Along h = h0, parametrised by rho: mu_JT = (dT/drho) / (dp/drho).
        const auto T = [&](double rho) { return Root([&](double t) { return At(t, rho).h - p.h; }, s.T); };
        const auto pressure = [&](double rho) { return fdravel::eos::Pressure(eq, T(rho), rho); };
        const double step = 1e-3 * s.rho;
        ExpectClose(Derivative(T, s.rho, step) / Derivative(pressure, s.rho, step), p.mu_JT, 1e-6);
    }
}

std::vector<std::string> RegistryNames() {
    std::vector<std::string> names;
    for (const fdravel::eos::Equation& eq : fdravel::eos::Equations()) names.emplace_back(eq.Name());
    return names;
}

INSTANTIATE_TEST_SUITE_P(EveryEquation, IndependentRoutes, testing::ValuesIn(RegistryNames()),
                         [](const auto& info) { return info.param; });

// What has no finite real value is NaN; a state with a finite alpha_r is no error.
// The property set with its rounding bounds, for every equation of the
// registry: the same bits as ComputeProperties, and bounds that hold along
// the isotherm. Within 300 doubles of rho* the exact p* and mu are straight
// lines to far below the rounding (their curvature times the square of
// 3e-14), and whatever rounding the temperature functions carry shifts all
// of them alike; so each computed value's distance from the line through the
// middle one with the computed slope is its own rounding plus the middle
// one's, and must stay within the sum of their bounds. The bounds are also no
// looser than needed by much: somewhere on the grid the scatter reaches a
// fifth of them (about half for every equation today).
TEST(PropertySet, RoundingBoundsHoldAlongTheIsotherm) {
    for (const fdravel::eos::Equation& eq : fdravel::eos::Equations()) {
        double tightest = 0;  // the largest scatter / bound met
        for (double T : {0.7, 1.0, 1.3, 2.5}) {
            for (double rho : {0.001, 0.02, 0.31, 0.6, 0.85, 1.0}) {
                SCOPED_TRACE(testing::Message() << eq.Name() << " T* = " << T << ", rho* = " << rho);
                const fdravel::eos::PropertiesWithRounding mid = fdravel::eos::ComputePropertiesWithRounding(eq, T, rho);
                const fdravel::eos::Properties plain = fdravel::eos::ComputeProperties(eq, T, rho);
                for (const fdravel::eos::PropertyKey& k : fdravel::eos::kPropertyKeys) {
                    const double a = plain.*k.member, b = mid.values.*k.member;
                    EXPECT_TRUE(a == b || (std::isnan(a) && std::isnan(b))) << k.key;
                }
                const double dpdrho = 1 / (rho * plain.kappa_T);
                const double muMid = plain.mu_r + T * std::log(rho);
                double r = rho;
                for (int i = 0; i < 300; ++i) {
                    r = std::nextafter(r, 2.0);
                    const fdravel::eos::PropertiesWithRounding at = fdravel::eos::ComputePropertiesWithRounding(eq, T, r);
                    const double offP = std::fabs(at.values.p - plain.p - dpdrho * (r - rho));
                    const double offMu =
                        std::fabs(at.values.mu_r + T * std::log(r) - muMid - dpdrho / rho * (r - rho));
                    // ln rho* adds at most one rounding of T ln rho* to each side.
                    const double logRounding = 2 * fdravel::ad::Rounded::kUnit * std::fabs(T * std::log(rho)) * 2;
                    ASSERT_LE(offP, at.pError + mid.pError) << i;
                    ASSERT_LE(offMu, at.mu_rError + mid.mu_rError + logRounding) << i;
                    tightest = std::fmax(tightest, offP / (at.pError + mid.pError));
                }
            }
        }
        EXPECT_GT(tightest, 0.2) << eq.Name();
    }
}

TEST(PropertySet, NoRealValueIsNaNNotAnError) {
    for (const fdravel::eos::Equation& eq : fdravel::eos::Equations()) {
        SCOPED_TRACE(std::string(eq.Name()));
        const fdravel::eos::Properties gas = fdravel::eos::ComputeProperties(eq, 2.0, 0.0);
        EXPECT_EQ(gas.p, 0.0);
        EXPECT_EQ(gas.Z, 1.0);
        EXPECT_DOUBLE_EQ(gas.cp, 2.5);  // the ideal monatomic gas
        EXPECT_TRUE(std::isnan(gas.kappa_T));
        EXPECT_DOUBLE_EQ(gas.B2, fdravel::eos::SecondVirial(eq, 2.0));
    }
    // Inside the spinodal of Thol et al. at T* = 0.8: dp/drho < 0, so
    // kappa_T is negative but finite, and w^2 < 0 has no real root.
    const fdravel::eos::Properties unstable = fdravel::eos::ComputeProperties(Named("thol"), 0.8, 0.45);
    EXPECT_LT(unstable.kappa_T, 0);
    EXPECT_TRUE(std::isnan(unstable.w));
}

TEST(PropertySet, NonFiniteAlphaRIsAnError) {
    // rho* beyond close packing in the hard-sphere term of Kolafa-Nezbeda:
    // log(1 - eta) of a negative number.
    EXPECT_ANY_THROW(fdravel::eos::ComputeProperties(Named("kn"), 1.0, 3.0));
    EXPECT_ANY_THROW(fdravel::eos::Pressure(Named("kn"), 1.0, 3.0));
}

// A property whose arithmetic overflows is an error naming it, never a NaN
// taken for "no value": at T* = 1e160 alpha_r and p* are finite, but T*^2 in
// u_r = -T*^2 d(alpha_r)/dT* exceeds the double range (the true u_r does
// not: it is the product's first factor that overflows). Both the single
// evaluation and the evaluator along an isotherm say so.
TEST(PropertySet, AnOverflowIsAnErrorNamingTheProperty) {
    const auto overflowIn = [](const std::function<void()>& evaluate) -> std::string {
        try {
            evaluate();
        } catch (const fdravel::eos::EvaluationError& e) {
            EXPECT_EQ(e.kind, fdravel::eos::EvaluationError::Kind::kOverflow) << e.what();
            return e.quantity;
        }
        return "no error";
    };
    for (const char* name : {"thol", "ree", "ljts", "pets"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(overflowIn([&] { fdravel::eos::ComputeProperties(Named(name), 1e160, 0.5); }), "u_r");
        fdravel::eos::PropertyEvaluator evaluate(Named(name));
        EXPECT_EQ(overflowIn([&] { evaluate(1e160, 0.5); }), "u_r");
    }
    try {
        fdravel::eos::ComputeProperties(Named("thol"), 1e160, 0.5);
    } catch (const fdravel::eos::EvaluationError& e) {
        EXPECT_STREQ(e.what(), "thol: arithmetic overflow in u_r at T* = 1e+160, ρ* = 0.5");
    }
}

}  // namespace

// An evaluator that keeps B2 of the last temperature gives, bit for bit, what
// ComputeProperties gives alone, whatever order the temperatures come in.
TEST(PropertyEvaluator, GivesTheSameNumbersAsComputeProperties) {
    const double states[][2] = {{1.0, 0.7}, {1.0, 0.1}, {2.5, 0.3}, {1.0, 0.5}, {1.0, 0.0}, {0.8, 0.85}};
    for (const fdravel::eos::Equation& eq : fdravel::eos::Equations()) {
        fdravel::eos::PropertyEvaluator evaluate(eq);
        for (const auto& s : states) {
            const fdravel::eos::Properties a = evaluate(s[0], s[1]);
            const fdravel::eos::Properties b = fdravel::eos::ComputeProperties(eq, s[0], s[1]);
            for (const fdravel::eos::PropertyKey& k : fdravel::eos::kPropertyKeys) {
                const double x = a.*k.member, y = b.*k.member;
                EXPECT_TRUE(x == y || (std::isnan(x) && std::isnan(y)))
                    << eq.Name() << " " << k.key << " at " << s[0] << ", " << s[1] << ": " << x << " vs " << y;
            }
        }
    }
}
