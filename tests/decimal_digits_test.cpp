// The exact integer route to 18 digits against the library's conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "classic/decimal_digits.h"

namespace {

std::string Text(const decimal::Digits18& d) { return std::string(d.d, 18) + "e" + std::to_string(d.exponent); }

// The same 18 digits by both routes; a failure names the number, and the
// loops below stop at the first one (ASSERT_TRUE on the result).
testing::AssertionResult SameDigits(double v) {
    const std::string ours = Text(decimal::EighteenDigits(v)), library = Text(decimal::EighteenDigitsByToChars(v));
    if (ours == library) return testing::AssertionSuccess();
    return testing::AssertionFailure() << std::hexfloat << v << ": " << ours << ", the library " << library;
}

TEST(EighteenDigits, MatchesTheLibraryOnRandomMagnitudes) {
    std::mt19937_64 random(4242);
    std::uniform_real_distribution<double> decade(-5, 16);
    for (int n = 0; n < 300000; ++n) ASSERT_TRUE(SameDigits(std::pow(10.0, decade(random))));
    // Random bit patterns between 1e-4 and 1e15.
    std::uniform_int_distribution<std::uint64_t> bits(0x3F1A36E2EB1C432Dull, 0x430C6BF526340000ull);
    for (int n = 0; n < 300000; ++n) {
        const std::uint64_t b = bits(random);
        double v;
        std::memcpy(&v, &b, sizeof v);
        ASSERT_TRUE(SameDigits(v));
    }
}

TEST(EighteenDigits, MatchesTheLibraryAtEdgesAndTies) {
    for (int e = -5; e <= 16; ++e) {
        const double p = std::pow(10.0, e);
        for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300), 0.5 * p, 0.9999999999999999 * p}) {
            ASSERT_TRUE(SameDigits(v));
        }
    }
    for (double v : {1e-4, 1e15, 0.1, 0.3, 1.0 / 3, 2.0 / 3, 123456789012345.0, 999999999999999.9}) {
        ASSERT_TRUE(SameDigits(v));
    }
    // Nineteen significant digits ending in 5: the 18-digit rounding is a tie.
    std::mt19937_64 random(77);
    std::uniform_int_distribution<std::int64_t> whole(100000000000000, 999999999999998);
    for (int n = 0; n < 100000; ++n) {
        const double v = static_cast<double>(whole(random)) + (2 * (n % 8) + 1) / 16.0;
        ASSERT_TRUE(SameDigits(v));
    }
}

}  // namespace
