// The two field conversions: reading an input field, writing a result field.

#include "classic/field_text.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>

#include "classic/faults.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kDenormMin = std::numeric_limits<double>::denorm_min();

// A text (possibly with embedded NULs), the separator and what it must read as.
// Values that the rules fix to the last bit are compared with ==; the others
// (powers of ten beyond 10^27, rounded in the extended accumulator) may lie
// one unit in the last place off.
struct ReadCase {
    std::string text;
    std::string separator;
    double expected;
    bool exact;
};

std::ostream& operator<<(std::ostream& os, const ReadCase& c) {
    return os << "\"" << c.text << "\" with separator \"" << c.separator << "\"";
}

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

const ReadCase kReadCases[] = {
    // Blanks, sign, separator and exponent forms of one value.
    {"1.2", ".", 1.2, true},
    {" 1.2 ", ".", 1.2, true},
    {"   1.2", ".", 1.2, true},
    {"1.2E0", ".", 1.2, true},
    {"12e-1", ".", 1.2, true},
    {"+1.2", ".", 1.2, true},
    {"0.12e+1", ".", 1.2, true},
    {"1,2", ",", 1.2, true},
    {"1\xD9\xAB" "2", "\xD9\xAB", 1.2, true},  // a two-byte separator
    {"-1.2", ".", -1.2, true},
    {"  -12.5e2  ", ".", -1250, true},
    {"0.7", ".", 0.7, true},
    {"0.1", ".", 0.1, true},
    {"42", ".", 42, true},
    {"42.", ".", 42, true},
    {".5", ".", 0.5, true},
    {"-.5", ".", -0.5, true},
    {"007", ".", 7, true},
    // The separator alone is a number.
    {".", ".", 0, true},
    {"-.", ".", -0.0, true},
    {" . ", ".", 0, true},
    {".e7", ".", 0, true},
    {"0e5", ".", 0, true},
    // A missing exponent reads as 1 x 10^0.
    {"1e", ".", 1, true},
    {"1E", ".", 1, true},
    {"1e+", ".", 1, true},
    {"1e-", ".", 1, true},
    {"1e ", ".", 1, true},
    {"1e-0", ".", 1, true},
    {"2.5e003", ".", 2500, true},
    // Exactly 19 digits fit the 64-bit accumulator.
    {"1234567890123456789", ".", 1234567890123456789.0, true},
    {"18446744073709551615", ".", 18446744073709551616.0, true},
    // 24 digits: 10^23 is still exact in the extended accumulator.
    {"100000000000000000000000", ".", 1e23, true},
    {"0.000000000000000000000000001", ".", 1e-27, true},
    // 2^64 + 2049 rounds (tie, even) to 2^64 + 2048 with a 64-bit mantissa,
    // which is exactly half way between two doubles and rounds to 2^64; a
    // correctly rounding reader would give 2^64 + 4096.
    {"18446744073709553665", ".", 18446744073709551616.0, true},
    {"12345678901234567890123", ".", 1.2345678901234567890123e22, false},
    {"3.14159265358979323846264338327950288", ".", 3.14159265358979323846, false},
    // Digits far beyond the double range, brought back by the exponent: the
    // accumulator is extended.
    {"1" + Repeat('0', 400) + "e-399", ".", 10, false},
    {"0." + Repeat('0', 399) + "1e400", ".", 1, false},
    {Repeat('9', 20) + "." + Repeat('9', 20), ".", 1e20, false},
    // Below the double range: a denormal or zero without a report.
    {"1e-400", ".", 0, true},
    {"-1e-400", ".", -0.0, true},
    {"2e-324", ".", 0, true},
    {"3e-324", ".", kDenormMin, true},
    {"4.9406564584124654e-324", ".", kDenormMin, true},
    {"2.2250738585072014e-308", ".", std::numeric_limits<double>::min(), true},
    {"1e-4999", ".", 0, true},
    {"1e-4933", ".", 0, true},
    // A power of ten beyond the extended range makes the value zero.
    {"0." + Repeat('0', 5000) + "1", ".", 0, true},
    {"0." + Repeat('0', 9000) + "1", ".", 0, true},
    // The top of the double range.
    {"1.7976931348623157e308", ".", kMax, true},
    {"1.7976931348623158e308", ".", kMax, true},
    {"-1.7976931348623157e308", ".", -kMax, true},
    {"1e308", ".", 1e308, false},
};

class ReadsNumber : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadsNumber, GivesTheValue) {
    const ReadCase& c = GetParam();
    const double v = FieldTextToFloat(c.text, c.separator);
    if (c.exact) {
        EXPECT_EQ(v, c.expected);
        EXPECT_EQ(std::signbit(v), std::signbit(c.expected)) << "sign of zero";
    } else {
        EXPECT_LE(std::fabs(v - c.expected), std::fabs(c.expected) * 2.3e-16) << v;
    }
}

INSTANTIATE_TEST_SUITE_P(FieldTextToFloat, ReadsNumber, ::testing::ValuesIn(kReadCases));

// Texts that are not numbers, with the separator they are read with.
struct BadCase {
    std::string text;
    std::string separator;
};

std::ostream& operator<<(std::ostream& os, const BadCase& c) {
    os << "\"";
    for (char ch : c.text) {
        if (static_cast<unsigned char>(ch) < 32 || static_cast<unsigned char>(ch) > 126) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(ch) & 0xFF);
            os << hex;
        } else {
            os << ch;
        }
    }
    return os << "\" with separator \"" << c.separator << "\"";
}

const BadCase kBadCases[] = {
    {"", "."},
    {" ", "."},
    {"   ", "."},
    {"+", "."},
    {"-", "."},
    {" - ", "."},
    {"E5", "."},
    {"e5", "."},
    {"+e5", "."},
    {"1,2", "."},
    {"1.2", ","},
    {"1.2.3", "."},
    {"1..2", "."},
    {"1,000", "."},
    {"1,000.5", "."},
    {"1 000", "."},
    {"1 e5", "."},
    {"1e 5", "."},
    {"- 1", "."},
    {"--1", "."},
    {"+-1", "."},
    {"1-", "."},
    {"1e--1", "."},
    {"1e+-1", "."},
    {"1e5.", "."},
    {"1.2e3.4", "."},
    {"1e5e5", "."},
    {"\t1", "."},
    {"1\t", "."},
    {"\n1", "."},
    {"1\r\n", "."},
    {"1\xA0", "."},                  // a byte above 127 after the number
    {"\xEF\xBC\x91", "."},           // a full-width digit one
    {std::string("1\0", 2), "."},   // an embedded NUL ends nothing
    {std::string("\0" "1", 2), "."},
    {"0x10", "."},
    {"1A", "."},
    {"INF", "."},
    {"inf", "."},
    {"-INF", "."},
    {"NAN", "."},
    {"nan", "."},
    {"1.2f", "."},
    {"1\xD9", "\xD9\xAB"},          // half of a two-byte separator
    // The exponent's reading stops at 500; the digit left unread ends it.
    {"1e5000", "."},
    {"1e-5000", "."},
    {"1e50000", "."},
    {"1e0005000", "."},
    // Beyond the extended range: the value leaves the 64-bit-mantissa range.
    {"1e4999", "."},
    {"1e4933", "."},
    {"-1e4933", "."},
    {Repeat('9', 5000), "."},
    {Repeat('9', 5000) + "e-499", "."},
    {"1" + Repeat('0', 5000) + "e-4999", "."},
};

class RejectsText : public ::testing::TestWithParam<BadCase> {};

TEST_P(RejectsText, WithTheMessageNamingTheText) {
    const BadCase& c = GetParam();
    try {
        const double v = FieldTextToFloat(c.text, c.separator);
        FAIL() << "read as " << v;
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'" + c.text + "' は浮動小数点数ではありません");
    }
}

INSTANTIATE_TEST_SUITE_P(FieldTextToFloat, RejectsText, ::testing::ValuesIn(kBadCases));

TEST(FieldTextToFloat, MessagesOfTheWindowsExamples) {
    try {
        FieldTextToFloat("1,2");
        FAIL() << "1,2 was read";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'1,2' は浮動小数点数ではありません");
    }
    try {
        FieldTextToFloat("");
        FAIL() << "an empty text was read";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'' は浮動小数点数ではありません");
    }
    EXPECT_EQ(NotANumberMessage(" x "), "' x ' は浮動小数点数ではありません");
}

// Values above the double range, though inside the extended one.
class Overflows : public ::testing::TestWithParam<std::string> {};

TEST_P(Overflows, RaisesEOverflow) {
    try {
        const double v = FieldTextToFloat(GetParam());
        FAIL() << "read as " << v;
    } catch (const EOverflow& e) {
        EXPECT_EQ(e.Message(), "浮動小数点数のオーバーフロー");
    }
}

INSTANTIATE_TEST_SUITE_P(FieldTextToFloat, Overflows,
                         ::testing::Values("1e400", "-1e400", " 1e309 ", "1e499", "1e4932",
                                           "1.7976931348623159e308", "-1.7976931348623159e308",
                                           "1" + Repeat('0', 3999) + "e-499", Repeat('9', 400)));

TEST(FieldTextToFloat, ReadsOnlyTheViewedCharacters) {
    // The view ends inside a longer buffer; what follows must not be read.
    const std::string buffer = "12345.5e3x";
    EXPECT_EQ(FieldTextToFloat(std::string_view(buffer).substr(0, 2)), 12);
    EXPECT_EQ(FieldTextToFloat(std::string_view(buffer).substr(0, 6)), 12345);
    EXPECT_EQ(FieldTextToFloat(std::string_view(buffer).substr(0, 8)), 12345.5);
    EXPECT_EQ(FieldTextToFloat(std::string_view(buffer).substr(0, 9)), 12345500);
    EXPECT_THROW(FieldTextToFloat(std::string_view(buffer).substr(0, 10)), EConvertError);
    EXPECT_EQ(FieldTextToFloat(std::string_view(buffer).substr(3, 2)), 45);
    // A separator that would match only with the bytes past the view.
    const std::string twoByte = "1\xD9\xAB" "5";
    EXPECT_THROW(FieldTextToFloat(std::string_view(twoByte).substr(0, 2), "\xD9\xAB"), EConvertError);
    EXPECT_EQ(FieldTextToFloat(std::string_view(twoByte).substr(0, 3), "\xD9\xAB"), 1);
}

TEST(FieldTextToFloat, LeavesNoFloatingPointFlagRaised) {
    // Each of these overflows, divides by an infinity or rounds inside the
    // reading; the caller's fault checks must not see any of it.
    const std::string texts[] = {
        "1.2",          "0.1",           "1e-400", "1e4999", "1e400",  "3e-324",
        "0." + Repeat('0', 6000) + "1", Repeat('9', 6000), Repeat('9', 6000) + "e-499",
        "1e4932",       "x",
    };
    for (const std::string& text : texts) {
        std::feclearexcept(FE_ALL_EXCEPT);
        try {
            (void)FieldTextToFloat(text);
        } catch (const Exception&) {
        }
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << text.substr(0, 20);
    }
}

// ---------------------------------------------------------------------------

struct WriteCase {
    double value;
    std::string separator;
    std::string expected;
};

std::ostream& operator<<(std::ostream& os, const WriteCase& c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", c.value);
    return os << buf << " with separator \"" << c.separator << "\" -> \"" << c.expected << "\"";
}

const WriteCase kWriteCases[] = {
    {0.0, ".", "0"},
    {-0.0, ".", "0"},
    {kInf, ".", "INF"},
    {-kInf, ".", "-INF"},
    {kNaN, ".", "NAN"},
    {-kNaN, ".", "NAN"},
    // Plain notation from 10^-4 to just below 10^15.
    {0.0001, ".", "0.0001"},
    {0.00001, ".", "1E-5"},
    {0.000123, ".", "0.000123"},
    {0.0000123, ".", "1.23E-5"},
    {0.00009999999999999999, ".", "0.0001"},
    {123456789012345.0, ".", "123456789012345"},
    {999999999999999.0, ".", "999999999999999"},
    {1e15, ".", "1E15"},
    {1234567890123456.0, ".", "1.23456789012346E15"},
    {2e20, ".", "2E20"},
    {-0.5, ".", "-0.5"},
    {0.1 + 0.2, ".", "0.3"},
    {1.0 / 3.0, ".", "0.333333333333333"},
    {2.0 / 3.0, ".", "0.666666666666667"},
    {-2.0 / 3.0, ".", "-0.666666666666667"},
    {1200.0, ".", "1200"},
    {12.5, ".", "12.5"},
    {1.0, ".", "1"},
    {-7.0, ".", "-7"},
    {0.7, ".", "0.7"},
    {1.2, ".", "1.2"},
    {100.25, ".", "100.25"},
    {0.75506596286532899, ".", "0.755065962865329"},
    // A carry out of the first digit raises the exponent before the form is
    // chosen: 999999999999999.875 has the digits 999999999999999|875 and
    // becomes scientific, 9.99999999999999912e-5 becomes plain.
    {999999999999999.875, ".", "1E15"},
    {0.99999999999999989, ".", "1"},
    {9.9999999999999995e-5, ".", "0.0001"},
    // The 16th digit alone decides: the 18-digit value 0.592971656195801500
    // goes up although the exact value is ...8014997...
    {0x1.2f99fb1da1c0bp-1, ".", "0.592971656195802"},
    {0x1.84706aab5cd3ep+1, ".", "3.03468068473163"},
    // Scientific notation with multi-digit and negative exponents.
    {1e100, ".", "1E100"},
    {-1.5e-300, ".", "-1.5E-300"},
    {1.25e-10, ".", "1.25E-10"},
    {kMax, ".", "1.79769313486232E308"},
    {-kMax, ".", "-1.79769313486232E308"},
    {kDenormMin, ".", "4.94065645841247E-324"},
    {std::numeric_limits<double>::min(), ".", "2.2250738585072E-308"},
    // The separator is written as given, only where digits follow it.
    {12.5, ",", "12,5"},
    {0.0001, ",", "0,0001"},
    {1.23e-5, ",", "1,23E-5"},
    {1200.0, ",", "1200"},
    {2e20, ",", "2E20"},
    {-12.5, "\xD9\xAB", "-12\xD9\xAB" "5"},
    {0.000123, "<sep>", "0<sep>000123"},
};

class WritesText : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WritesText, GivesTheText) {
    const WriteCase& c = GetParam();
    EXPECT_EQ(FloatToFieldText(c.value, c.separator), c.expected);
}

INSTANTIATE_TEST_SUITE_P(FloatToFieldText, WritesText, ::testing::ValuesIn(kWriteCases));

TEST(FloatToFieldText, LeavesNoFloatingPointFlagRaised) {
    const double values[] = {0.1 + 0.2, 1.0 / 3.0, kMax, kDenormMin, 1e-300, 999999999999999.875, kNaN, -kInf};
    for (double v : values) {
        std::feclearexcept(FE_ALL_EXCEPT);
        (void)FloatToFieldText(v);
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << v;
    }
}

}  // namespace
