// The state point: its 22 numbers, the 22 texts, their order, and what a
// failure leaves.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "classic/exact_equations.h"
#include "classic/faults.h"
#include "classic/state_point.h"
#include "classic/state_point_texts.h"
#include "tests/worked_example.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs Calculate(std::string_view T, std::string_view rho, std::string_view separator = ".") {
    Pairs got;
    CalculateStatePoint(
        T, rho, [&](std::string_view name, const std::string& text) { got.emplace_back(std::string(name), text); },
        separator);
    return got;
}

TEST(StatePoint, WorkedExample) {
    const std::vector<worked_example::Field>& workedExample = worked_example::Fields();
    const Pairs got = Calculate("1.2", "0.7");
    ASSERT_EQ(got.size(), workedExample.size());
    for (size_t i = 0; i < got.size(); ++i) {
        const auto& [name, expected] = workedExample[i];
        SCOPED_TRACE(name);
        EXPECT_EQ(got[i].first, name);
        if (worked_example::IsReeColumn(name)) {
            // Ree's column: every digit.
            EXPECT_EQ(got[i].second, expected);
        } else {
            // The Nicolas et al. column cancels strongly: twelve significant digits.
            const double want = std::stod(expected);
            EXPECT_NEAR(std::stod(got[i].second), want, 5e-13 * std::fabs(want)) << got[i].second;
            EXPECT_LE(got[i].second.size(), 18u);
        }
    }
}

// The numbers sit at their documented places: the equations' own results at
// rows 0 (p*), 3 (Ae/(NkT)) and 7 (U/(NkT)), Ree at even, Nicolas et al. at
// odd indices, and every value is the one its text shows.
TEST(StatePoint, NumbersSitAtTheirIndices) {
    const std::vector<worked_example::Field>& workedExample = worked_example::Fields();
    const double T = 1.2, rho = 0.7;
    const auto values = StatePointValues(T, rho);
    ASSERT_EQ(values.size(), workedExample.size());
    EXPECT_EQ(values[2 * 0], PRee(T, rho));
    EXPECT_EQ(values[2 * 0 + 1], PNic(T, rho));
    EXPECT_EQ(values[2 * 3], ARee(T, rho));
    EXPECT_EQ(values[2 * 3 + 1], ANic(T, rho));
    EXPECT_EQ(values[2 * 7], URee(T, rho));
    EXPECT_EQ(values[2 * 7 + 1], UNic(T, rho));
    for (size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(workedExample[i].first);
        const double shown = std::stod(workedExample[i].second);
        const double tolerance = i % 2 == 0 ? 1e-14 : 5e-13;  // Ree to 15 digits, Nicolas et al. to 12
        EXPECT_NEAR(values[i], shown, tolerance * std::fabs(shown));
    }
}

TEST(StatePoint, NumbersFailAsTheTextsDo) {
    EXPECT_THROW(StatePointValues(0, 0.7), EZeroDivide);
    EXPECT_THROW(StatePointValues(1.2, 0), EInvalidOp);
    EXPECT_THROW(StatePointValues(1.5e308, 0.5), EOverflow);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT), 0);
}

TEST(StatePoint, FieldsComeInWritingOrder) {
    const Pairs got = Calculate("2", "0.5");
    ASSERT_EQ(got.size(), kResultFields.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].first, kResultFields[i]);
}

TEST(StatePoint, InputTextsFollowTheFieldGrammar) {
    const Pairs reference = Calculate("1.2", "0.7");
    for (const auto& [T, rho] : std::vector<std::pair<const char*, const char*>>{
             {" 1.2 ", "0.7"}, {"1.2E0", "7e-1"}, {"12e-1", " .7"}, {"+1.2", "+0.70"}}) {
        SCOPED_TRACE(testing::Message() << "'" << T << "' '" << rho << "'");
        EXPECT_EQ(Calculate(T, rho), reference);
    }
    // A comma locale reads and writes with its own separator.
    const Pairs comma = Calculate("1,2", "0,7", ",");
    ASSERT_EQ(comma.size(), 22u);
    EXPECT_EQ(comma[0].second, worked_example::TextOf("EP1", ','));
    EXPECT_EQ(comma, Calculate(" 1,2", "0,70", ","));
}

struct Failure {
    const char* T;
    const char* rho;
    const char* message;
};

// Each of these fails before any field is handed over.
const Failure kFailures[] = {
    {"abc", "0.7", "'abc' は浮動小数点数ではありません"},
    {"abc", "xyz", "'abc' は浮動小数点数ではありません"},  // the temperature is read first
    {"1.2", "abc", "'abc' は浮動小数点数ではありません"},
    {"1,2", "0.7", "'1,2' は浮動小数点数ではありません"},
    {"1.2", "", "'' は浮動小数点数ではありません"},
    {"1e400", "0.7", "浮動小数点数のオーバーフロー"},
    {"1.2", "1e400", "浮動小数点数のオーバーフロー"},
    {"1.2", "0", "不正な浮動小数点数演算命令"},
    {"1.2", ".", "不正な浮動小数点数演算命令"},
    {"1.2", "0e5", "不正な浮動小数点数演算命令"},
    {"1.2", "1e-400", "不正な浮動小数点数演算命令"},
    {"0", "0.7", "0 による浮動小数点数除算"},
    {"0", "0", "不正な浮動小数点数演算命令"},
    {"-1", "0.7", "不正な浮動小数点数演算命令"},
    {"-0.5", "0.3", "不正な浮動小数点数演算命令"},
    {"1.5e308", "0.5", "浮動小数点数のオーバーフロー"},
};

TEST(StatePoint, FailuresRaiseTheirMessageAndHandNothing) {
    for (const auto& f : kFailures) {
        SCOPED_TRACE(testing::Message() << "T='" << f.T << "' rho='" << f.rho << "'");
        Pairs got;
        try {
            CalculateStatePoint(f.T, f.rho, [&](std::string_view n, const std::string& t) {
                got.emplace_back(std::string(n), t);
            });
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), f.message);
        }
        EXPECT_TRUE(got.empty());
    }
}

TEST(StatePoint, ExceptionTypesMatchTheFault) {
    auto none = [](std::string_view, const std::string&) {};
    EXPECT_THROW(CalculateStatePoint("x", "0.7", none), EConvertError);
    EXPECT_THROW(CalculateStatePoint("1.2", "0", none), EInvalidOp);
    EXPECT_THROW(CalculateStatePoint("0", "0.7", none), EZeroDivide);
    EXPECT_THROW(CalculateStatePoint("1e999", "0.7", none), EOverflow);
}

TEST(StatePoint, NoInfinityOrNaNIsEverHandedOver) {
    // Extreme but valid state points give finite texts or fail as a whole.
    const char* texts[] = {"1e-300", "1e-5", "0.02", "6", "16", "1e5", "1e30", "-0.7", "1e300", "-1e-300"};
    for (const char* T : texts) {
        for (const char* rho : texts) {
            SCOPED_TRACE(testing::Message() << T << " " << rho);
            try {
                for (const auto& [name, text] : Calculate(T, rho)) {
                    EXPECT_EQ(text.find("INF"), std::string::npos) << name;
                    EXPECT_EQ(text.find("NAN"), std::string::npos) << name;
                }
            } catch (const Exception&) {
            }
        }
    }
}

TEST(StatePoint, HighDensityStaysFinite) {
    // e^(3 rho^2) is beyond the double range at rho* = 16; the state point is not.
    EXPECT_EQ(Calculate("1.2", "16").size(), 22u);
}

TEST(StatePoint, NegativeDensityIsEvaluatedAsWritten) {
    const Pairs got = Calculate("1.2", "-0.5");
    ASSERT_EQ(got.size(), 22u);
    EXPECT_EQ(got[0].second[0], '-');  // x < 0: p* = rho T Z is negative
}

TEST(StatePoint, AFailureLeavesNothingBehindForTheNextCalculation) {
    const Pairs before = Calculate("1.2", "0.7");
    auto none = [](std::string_view, const std::string&) {};
    EXPECT_THROW(CalculateStatePoint("0", "0.7", none), EZeroDivide);
    EXPECT_THROW(CalculateStatePoint("1.2", "0", none), EInvalidOp);
    EXPECT_THROW(CalculateStatePoint("-1", "0.7", none), EInvalidOp);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT), 0);
    EXPECT_EQ(Calculate("1.2", "0.7"), before);
}

}  // namespace
