// The "%lg" text of the data files.

#include "classic/lg_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

struct LgCase {
    double value;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const LgCase& c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", c.value);
    return os << buf << " -> \"" << c.expected << "\"";
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const LgCase kLgCases[] = {
    {1.0, "1"},
    {0.07, "0.07"},
    {0.0001, "0.0001"},
    {0.00001, "1e-05"},
    {123456.0, "123456"},
    {1234567.0, "1.23457e+06"},
    {-3448130.0, "-3.44813e+06"},
    {0.011532, "0.011532"},
    {0.0, "0"},
    {-0.0, "-0"},
    {1.5, "1.5"},
    {100.0, "100"},
    {0.5, "0.5"},
    {-0.63425540880687601, "-0.634255"},
    {1e6, "1e+06"},
    {999999.4, "999999"},
    // Rounding to six digits decides the form: 999999.5 becomes 1e+06 and
    // 0.00009999995 becomes 0.0001.
    {999999.5, "1e+06"},
    {0.00009999995, "0.0001"},
    {0.000099999949, "9.99999e-05"},
    {2.5e-5, "2.5e-05"},
    {1e100, "1e+100"},
    {-1.25e-100, "-1.25e-100"},
    {std::numeric_limits<double>::max(), "1.79769e+308"},
    {std::numeric_limits<double>::denorm_min(), "4.94066e-324"},
    {kInf, "+INF"},
    {-kInf, "-INF"},
    {kNaN, "+NAN"},
    {-kNaN, "-NAN"},
};

class PrintsLg : public ::testing::TestWithParam<LgCase> {};

TEST_P(PrintsLg, AsTheDataFilesShowIt) {
    EXPECT_EQ(FormatLg(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(AppendLg, PrintsLg, ::testing::ValuesIn(kLgCases));

TEST(AppendLg, AppendsToWhatIsThere) {
    std::string line = "x ";
    AppendLg(line, 0.07);
    line += " \t";
    AppendLg(line, -3448130.0);
    EXPECT_EQ(line, "x 0.07 \t-3.44813e+06");
}

TEST(AppendLg, AgreesWithPrintfInTheCLocale) {
    // Finite doubles of every magnitude, drawn from their bit patterns, and
    // values near the boundaries of six-digit rounding.
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    std::mt19937_64 rng(20240611);
    char expected[64];
    for (int i = 0; i < 100000; ++i) {
        double v;
        if (i % 2 == 0) {
            const std::uint64_t bits = rng();
            std::memcpy(&v, &bits, sizeof v);
            if (!std::isfinite(v)) continue;
        } else {
            const int decade = static_cast<int>(rng() % 24) - 12;
            const double mantissa = 1 + static_cast<double>(rng() % 9000000) / 1000000.0;
            v = mantissa * std::pow(10.0, decade) * ((rng() & 1) ? -1 : 1);
        }
        std::snprintf(expected, sizeof expected, "%lg", v);
        ASSERT_EQ(FormatLg(v), expected) << "bits of value: " << std::hexfloat << v;
    }
}

// Sets a locale whose decimal separator is a comma, and restores the previous
// one when it goes.
class CommaLocale {
public:
    CommaLocale() {
        saved_ = std::setlocale(LC_ALL, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8",
                                 "ru_RU.UTF-8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr && std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
                active_ = true;
                return;
            }
        }
        std::setlocale(LC_ALL, saved_.c_str());
    }
    ~CommaLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    bool Active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};

TEST(AppendLg, PrintsAFullStopUnderACommaLocale) {
    CommaLocale locale;
    if (!locale.Active()) GTEST_SKIP() << "no locale with a comma separator is installed";
    char printed[32];
    std::snprintf(printed, sizeof printed, "%lg", 1.2);
    ASSERT_STREQ(printed, "1,2") << "the C library does not use the comma here";
    EXPECT_EQ(FormatLg(1.2), "1.2");
    EXPECT_EQ(FormatLg(-3448130.0), "-3.44813e+06");
    EXPECT_EQ(FormatLg(1234567.0), "1.23457e+06");
    EXPECT_EQ(FormatLg(0.011532), "0.011532");
}

}  // namespace
