// The printf/strtod path of number text (for standard libraries without the
// floating-point to_chars and from_chars) against std::to_chars and
// std::from_chars themselves: the same text for every double tried, the same
// value or the same refusal for every text.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "fdravel/common/portable_charconv.h"

namespace {

std::string ToChars(double x) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, r.ptr);
}

double FromBits(std::uint64_t bits) {
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// Where the two differ, the first few doubles with both texts.
void ExpectSameText(const std::vector<double>& xs) {
    int shown = 0;
    for (double x : xs) {
        const std::string expected = ToChars(x), got = fdravel::ShortestTextBySearch(x);
        if (expected != got && shown++ < 5) ADD_FAILURE() << std::hexfloat << x << ": to_chars " << expected << ", search " << got;
    }
}

TEST(ShortestTextBySearch, RandomBitPatternsReadLikeToChars) {
    std::mt19937_64 random(20240611);
    std::vector<double> xs;
    while (xs.size() < 50000) {
        const double x = FromBits(random());
        if (!std::isnan(x)) xs.push_back(x);
    }
    ExpectSameText(xs);
}

TEST(ShortestTextBySearch, ReducedUnitMagnitudesLikeToChars) {
    // The values the tools print: within a few decades of 1, either sign.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> decade(-8, 4);
    std::vector<double> xs;
    for (int i = 0; i < 30000; ++i) xs.push_back(mantissa(random) * std::pow(10.0, decade(random)));
    ExpectSameText(xs);
}

TEST(ShortestTextBySearch, EdgesLikeToChars) {
    // Powers of two (the lopsided rounding intervals) and their neighbours,
    // decades, integers beyond 2^53, the extremes and the special values.
    std::vector<double> xs = {0.0, -0.0, INFINITY, -INFINITY, 0.1 + 0.2, 1e15, 1e16, 1e21, 1e22, 123456.0,
                              std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                              std::numeric_limits<double>::denorm_min(), 9007199254740993.0, 18014398509481990.0};
    for (int e = -1074; e < 1024; ++e) {
        const double p = std::ldexp(1.0, e);
        xs.insert(xs.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, INFINITY), -p});
    }
    for (int e = -30; e <= 30; ++e) xs.insert(xs.end(), {std::pow(10.0, e), 3 * std::pow(10.0, e)});
    ExpectSameText(xs);
    EXPECT_EQ(fdravel::ShortestTextBySearch(NAN), std::signbit(NAN) ? "-nan" : "nan");
}

TEST(ReadWholeNumberByStrtod, ReadsAndRefusesLikeFromChars) {
    const char* texts[] = {"1", "-1", "+1", "1.", "-.5", ".", "1e", "1e5", "1E+5", "1e-5", "1e400", "-1e400", "1e-400",
                           "4e-320", "-0", "0e999", "0x10", "inf", "-inf", "INFINITY", "nan", "nan(abc)", "nan(",
                           "NaN", "infin", " 1", "1 ", "1.5e+", "--1", "1.2.3", "", "1e-324", "3e-324",
                           "2.2250738585072011e-308", "1.7976931348623158e308", "1.7976931348623159e308",
                           "00012", "1_0", "1e+0x", "-nan", "0.8", "1,5"};
    for (const char* t : texts) {
        double expected = -99, got = -99;
        const auto r = std::from_chars(t, t + std::strlen(t), expected);
        const fdravel::NumberReading expectedReading =
            r.ec == std::errc::result_out_of_range                     ? fdravel::NumberReading::kOutOfRange
            : r.ec == std::errc() && r.ptr == t + std::strlen(t)        ? fdravel::NumberReading::kNumber
                                                                        : fdravel::NumberReading::kNotANumber;
        const fdravel::NumberReading reading = fdravel::ReadWholeNumberByStrtod(t, got);
        EXPECT_EQ(reading, expectedReading) << "'" << t << "'";
        const bool expectedOk = expectedReading == fdravel::NumberReading::kNumber;
        const bool gotOk = reading == fdravel::NumberReading::kNumber;
        if (expectedOk && gotOk && !std::isnan(expected)) {
            EXPECT_EQ(ToChars(got), ToChars(expected)) << "'" << t << "'";
        }
    }
}

TEST(ReadWholeNumberByStrtod, ReadsPrintedDoublesLikeFromChars) {
    std::mt19937_64 random(3);
    int differ = 0;
    for (int i = 0; i < 30000; ++i) {
        const std::uint64_t bits = random();
        const double x = FromBits(bits);
        if (!std::isfinite(x)) continue;
        char text[64];
        std::snprintf(text, sizeof text, "%.*e", static_cast<int>(bits % 20), x);
        double expected = 0, got = 0;
        const auto r = std::from_chars(text, text + std::strlen(text), expected);
        const bool expectedOk = r.ec == std::errc() && r.ptr == text + std::strlen(text);
        const bool gotOk = fdravel::ReadWholeNumberByStrtod(text, got) == fdravel::NumberReading::kNumber;
        if ((gotOk != expectedOk || (expectedOk && got != expected)) && differ++ < 5) ADD_FAILURE() << text;
    }
}

}  // namespace
