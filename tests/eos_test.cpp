// Both equations of state against published reference values, their
// thermodynamic consistency, and the floating-point fault rules.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <random>
#include <utility>
#include <vector>
#include <string>

#include "classic/exact_equations.h"
#include "classic/faults.h"
#include "classic/field_text.h"

namespace {

using Fn = double (*)(double, double);

struct Reference {
    double T, rho;
    const char* p;
    const char* A;
    const char* U;
};

// Ree's values hold to the last of 15 digits.
const Reference kRee[] = {
    {1.2, 0.7, "0.634255408806876", "-1.73737611899491", "-3.93519496070675"},
    {2, 0.5, "1.05525246443487", "-0.385219588173164", "-1.55650287859867"},
    {1, 0.8, "0.993599230397644", "-2.60164896660029", "-5.52074225863407"},
    {1.5, 0.3, "0.221144678914901", "-0.634819181404306", "-1.26435259572437"},
    {0.8, 0.85, "0.727827334732709", "-4.03839844057287", "-7.52982421672867"},
    {3, 0.9, "14.093391505138", "1.15514620980659", "-1.39859641944379"},
    {1.35, 0.1, "0.0986120186927629", "-0.297440516106277", "-0.495046872038791"},
    {0.75, 0.5, "-0.740457913127636", "-3.12717914455801", "-4.49750463744988"},
};

TEST(Ree, ReferenceValuesToTheLastDigit) {
    for (const auto& r : kRee) {
        SCOPED_TRACE(testing::Message() << "T=" << r.T << " rho=" << r.rho);
        EXPECT_EQ(FloatToFieldText(PRee(r.T, r.rho)), r.p);
        EXPECT_EQ(FloatToFieldText(ARee(r.T, r.rho)), r.A);
        EXPECT_EQ(FloatToFieldText(URee(r.T, r.rho)), r.U);
    }
    EXPECT_EQ(FloatToFieldText(PRee(1.2, 0.01)), "0.0115319620970709");
}

// The Nicolas et al. equation cancels strongly; its values hold to ten
// significant digits.
const Reference kNicolas[] = {
    {1.2, 0.7, "0.636444615339", "-1.74417412835", "-3.97321057952"},
    {2, 0.5, "1.02823350783", "-0.370355423007", "-1.56688737703"},
    {1, 0.8, "1.00295769841", "-2.61191212488", "-5.54064916524"},
    {1.5, 0.3, "0.220685137933", "-0.633155284623", "-1.36510654769"},
    {0.8, 0.85, "0.706449261705", "-4.05281770492", "-7.54678637079"},
    {3, 0.9, "13.889171754", "1.13179592503", "-1.39264331026"},
    {1.35, 0.1, "0.0979198295609", "-0.290332507709", "-0.546182369653"},
    {1.2, 0.01, "0.0115457236956", "-0.0381800812381", "-0.0672990574151"},
    {0.75, 0.5, "-0.619868823142", "-3.26982945151", "-4.92301860294"},
    {0.02, 0.5, "-529595.067857", "-18764488.7435", "-97451016.0122"},
    {6, 0.99, "35.6310733903", "2.1031780476", "-0.251895966184"},
};

void ExpectTenDigits(double got, const char* expected) {
    const double want = std::stod(expected);
    EXPECT_NEAR(got, want, 1e-10 * std::fabs(want)) << "expected " << expected;
}

TEST(Nicolas, ReferenceValuesToTenDigits) {
    for (const auto& r : kNicolas) {
        SCOPED_TRACE(testing::Message() << "T=" << r.T << " rho=" << r.rho);
        ExpectTenDigits(PNic(r.T, r.rho), r.p);
        ExpectTenDigits(ANic(r.T, r.rho), r.A);
        ExpectTenDigits(UNic(r.T, r.rho), r.U);
    }
}

struct Equation {
    const char* name;
    Fn P, A, U;
};
const Equation kEquations[] = {{"Ree", PRee, ARee, URee}, {"Nicolas", PNic, ANic, UNic}};

// P, A and U come from one Helmholtz energy: Z - 1 = rho dA/drho and
// U = -T dA/dT. A wrong coefficient or sign in any one function breaks this.
TEST(BothEquations, PressureAndEnergyAreDerivativesOfTheHelmholtzEnergy) {
    const double points[][2] = {{1.2, 0.7}, {2, 0.5}, {0.8, 0.85}, {1.35, 0.1}, {3, 0.9}};
    // The Nicolas et al. terms cancel to about 1e-13, which puts about 1e-8
    // of rounding noise into differences of step 1e-5.
    const double h = 1e-5;
    for (const auto& eq : kEquations) {
        for (const auto& pt : points) {
            const double T = pt[0], rho = pt[1];
            SCOPED_TRACE(testing::Message() << eq.name << " T=" << T << " rho=" << rho);
            const double dAdrho = (eq.A(T, rho + h) - eq.A(T, rho - h)) / (2 * h);
            const double dAdT = (eq.A(T + h, rho) - eq.A(T - h, rho)) / (2 * h);
            EXPECT_NEAR(eq.P(T, rho) / (rho * T) - 1, rho * dAdrho, 1e-7);
            EXPECT_NEAR(eq.U(T, rho), -T * dAdT, 1e-7);
        }
    }
}

TEST(BothEquations, ZeroDensityGivesExactlyZero) {
    for (const auto& eq : kEquations) {
        for (double T : {0.02, 1.2, 6.0, 1e5}) {
            SCOPED_TRACE(testing::Message() << eq.name << " T=" << T);
            EXPECT_EQ(eq.P(T, 0), 0);
            EXPECT_EQ(eq.A(T, 0), 0);
            EXPECT_EQ(eq.U(T, 0), 0);
        }
    }
}

TEST(Ree, UnitTemperatureMakesScaledDensityTheDensity) {
    // At T* = 1 the quarter power is 1: the low-density pressure is rho(1 + (B1 - C1 + D1) rho).
    const double rho = 1e-7;
    EXPECT_NEAR(PRee(1, rho) / rho - 1, (3.629 - 5.3692 - 3.4921) * rho, 1e-12);
}

TEST(Nicolas, LowDensityLimitFollowsTheSecondVirialTerm) {
    // p/(rho T) - 1 tends to (a1/T) rho; a1(1.2) = -4.62181294143.
    const double T = 1.2, rho = 1e-7;
    EXPECT_NEAR(PNic(T, rho) / (rho * T) - 1, -4.62181294143 / T * rho, 1e-12);
}

template <typename E>
void ExpectFault(Fn f, double T, double rho) {
    EXPECT_THROW(f(T, rho), E);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT), 0) << "flags leaked out of a failed evaluation";
}

TEST(BothEquations, ZeroTemperatureDividesByZero) {
    for (const auto& eq : kEquations) {
        SCOPED_TRACE(eq.name);
        ExpectFault<EZeroDivide>(eq.P, 0, 0.7);
        ExpectFault<EZeroDivide>(eq.A, 0, 0.7);
        ExpectFault<EZeroDivide>(eq.U, 0, 0.7);
    }
    // Ree forms x = rho / T^(1/4) first: 0/0.
    ExpectFault<EInvalidOp>(PRee, 0, 0);
    ExpectFault<EInvalidOp>(ARee, 0, 0);
    ExpectFault<EInvalidOp>(URee, 0, 0);
}

TEST(BothEquations, NegativeTemperatureGivesNaNWithoutAFault) {
    for (const auto& eq : kEquations) {
        SCOPED_TRACE(eq.name);
        EXPECT_TRUE(std::isnan(eq.P(-1, 0.7)));
        EXPECT_TRUE(std::isnan(eq.A(-1, 0.7)));
        EXPECT_TRUE(std::isnan(eq.U(-1, 0.7)));
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT), 0);
    }
}

TEST(BothEquations, FlagsRaisedBeforeACallDoNotFailIt) {
    std::feraiseexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID);
    EXPECT_EQ(FloatToFieldText(PRee(1.2, 0.7)), "0.634255408806876");
    std::feraiseexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID);
    EXPECT_NO_THROW(UNic(1.2, 0.7));
}

TEST(Nicolas, VeryHighDensityDropsTheExponentialTermsInsteadOfFailing) {
    // e^(3 rho^2) leaves the double range above rho ~ 15.38: the terms it
    // divides vanish and every density integral equals its constant.
    for (double rho : {15.0, 16.0, 20.0}) {
        SCOPED_TRACE(rho);
        EXPECT_TRUE(std::isfinite(PNic(1.2, rho)));
        EXPECT_TRUE(std::isfinite(ANic(1.2, rho)));
        EXPECT_TRUE(std::isfinite(UNic(1.2, rho)));
    }
    // Past the cut-off the exponential contributes nothing any more.
    const double beyond = ANic(1.2, 30.0) - ANic(1.2, 29.0);
    EXPECT_TRUE(std::isfinite(beyond));
}

TEST(BothEquations, ArgumentsBeyondTheDoubleRangeOverflow) {
    // x^10 of Ree leaves the double range.
    ExpectFault<EOverflow>(PRee, 1.2, 1e35);
    // a2 = x6 T + ... leaves it at the largest temperatures.
    ExpectFault<EOverflow>(PNic, 1.5e308, 0.5);
}

// A fault leaves as the exception of its kind: the kind for code that
// decides, the window's text for the user, the class that existing handlers
// catch.
TEST(BothEquations, EachFaultCarriesItsKindAndItsText) {
    struct Case {
        const char* what;
        Fn f;
        double T, rho;
        FaultKind kind;
        const char* message;
    };
    const Case cases[] = {
        {"Ree at T* = 0", PRee, 0, 0.7, FaultKind::kDivisionByZero, "0 による浮動小数点数除算"},
        {"Nicolas et al. at T* = 0", UNic, 0, 0.7, FaultKind::kDivisionByZero, "0 による浮動小数点数除算"},
        {"Ree at 0/0", ARee, 0, 0, FaultKind::kInvalidOperation, "不正な浮動小数点数演算命令"},
        {"Ree beyond the double range", PRee, 1.2, 1e35, FaultKind::kOverflow, "浮動小数点数のオーバーフロー"},
        {"Nicolas et al. beyond the double range", PNic, 1.5e308, 0.5, FaultKind::kOverflow,
         "浮動小数点数のオーバーフロー"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.f(c.T, c.rho);
            ADD_FAILURE() << "no fault";
        } catch (const EFloatingPointFault& e) {
            EXPECT_EQ(e.Kind(), c.kind);
            EXPECT_STREQ(e.what(), c.message);
            EXPECT_EQ(e.Message(), c.message);
            const bool classMatches = c.kind == FaultKind::kDivisionByZero ? dynamic_cast<const EZeroDivide*>(&e) != nullptr
                                      : c.kind == FaultKind::kOverflow ? dynamic_cast<const EOverflow*>(&e) != nullptr
                                                                       : dynamic_cast<const EInvalidOp*>(&e) != nullptr;
            EXPECT_TRUE(classMatches);
        }
    }
}

TEST(BothEquations, UnderflowPassesSilently) {
    for (const auto& eq : kEquations) {
        SCOPED_TRACE(eq.name);
        const double p = eq.P(1.2, 1e-310);
        EXPECT_GT(p, 0);
        EXPECT_LT(p, 1e-308);
    }
}

// A result as its bits ("nan" for any NaN), or the message it failed with.
std::string Bits(double v) {
    if (std::isnan(v)) return "nan";
    std::string bits(sizeof v, '\0');
    std::memcpy(bits.data(), &v, sizeof v);
    return bits;
}

std::string Outcome(Fn f, double T, double rho) {
    try {
        return Bits(f(T, rho));
    } catch (const Exception& e) {
        return "failed: " + e.Message();
    }
}

// The combined evaluation shares work between the three functions of an
// equation; every value and every failure must be what the functions give.
TEST(BothEquations, CombinedEvaluationIsTheThreeFunctionsBitForBit) {
    struct Combined {
        const char* name;
        EquationValues (*evaluate)(double, double);
        Fn P, A, U;
    };
    const Combined equations[] = {{"Ree", EvaluateRee, PRee, ARee, URee}, {"Nicolas", EvaluateNic, PNic, ANic, UNic}};
    std::mt19937_64 random(20261216);
    std::uniform_real_distribution<double> temperature(0.01, 10), density(-1, 3);
    std::vector<std::pair<double, double>> points = {{1.2, 0.7}, {0, 0.7}, {0, 0}, {-1, 0.7}, {1.2, 0},
                                                     {1.2, 16}, {1.2, 1e35}, {1e-300, 0.5}, {1.5e308, 0.5}};
    for (int n = 0; n < 2000; ++n) points.emplace_back(temperature(random), density(random));

    for (const auto& eq : equations) {
        for (const auto& [T, rho] : points) {
            SCOPED_TRACE(testing::Message() << eq.name << " T=" << T << " rho=" << rho);
            const std::string p = Outcome(eq.P, T, rho), a = Outcome(eq.A, T, rho), u = Outcome(eq.U, T, rho);
            try {
                const EquationValues v = eq.evaluate(T, rho);
                EXPECT_EQ(Bits(v.P), p);
                EXPECT_EQ(Bits(v.A), a);
                EXPECT_EQ(Bits(v.U), u);
            } catch (const Exception& e) {
                // It fails the way the first failing function fails.
                const std::string failure = "failed: " + e.Message();
                const bool pFailed = p.rfind("failed: ", 0) == 0, aFailed = a.rfind("failed: ", 0) == 0;
                EXPECT_EQ(failure, pFailed ? p : aFailed ? a : u);
            }
        }
    }
}

}  // namespace
