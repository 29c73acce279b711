// Random and hostile texts for the field reader, and random doubles through
// both conversions. The generators are seeded, so every run sees the same
// inputs.

#include <gtest/gtest.h>

#include <cfenv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "classic/faults.h"
#include "classic/field_text.h"

namespace {

std::string Printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text.substr(0, 80)) {
        if (c < 32 || c > 126) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > 80) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

class TextMaker {
public:
    explicit TextMaker(std::uint32_t seed) : rng_(seed) {}

    int Below(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }

    // Lengths mostly short, sometimes hundreds, rarely thousands of characters.
    int Length() {
        const int r = Below(1000);
        if (r < 10) return 1000 + Below(6000);
        if (r < 80) return Below(400);
        return Below(25);
    }

    char Digit() { return static_cast<char>('0' + Below(10)); }

    // One character that may or may not belong in a number.
    char Hostile(const std::string& separator) {
        static const char kChars[] = " +-.,eE\t\n\r\vxXaAfFIiNn_'/:0123456789";
        switch (Below(6)) {
            case 0: return static_cast<char>(128 + Below(128));
            case 1: return '\0';
            case 2: return separator[static_cast<std::size_t>(Below(static_cast<int>(separator.size())))];
            default: return kChars[Below(sizeof kChars - 1)];
        }
    }

    std::string Digits(int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += Digit();
        return s;
    }

    // A number-shaped text: blanks, sign, digits, separator, exponent, each
    // part present or not, sometimes huge, sometimes with a stray character.
    std::string NumberShaped(const std::string& separator) {
        std::string s(static_cast<std::size_t>(Below(4) == 0 ? Below(4) : 0), ' ');
        if (Below(3) == 0) s += "+-"[Below(2)];
        if (Below(5) != 0) s += Digits(Length());
        if (Below(2) == 0) {
            s += separator;
            if (Below(4) != 0) s += Digits(Length());
        }
        if (Below(2) == 0) {
            s += "eE"[Below(2)];
            if (Below(2) == 0) s += "+-"[Below(2)];
            const int r = Below(10);
            s += Digits(r < 7 ? Below(4) : r < 9 ? 4 + Below(3) : Below(40));
        }
        if (Below(4) == 0) s += std::string(static_cast<std::size_t>(Below(3)), ' ');
        if (Below(5) == 0) {
            const std::size_t at = static_cast<std::size_t>(Below(static_cast<int>(s.size()) + 1));
            s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), Hostile(separator));
        }
        return s;
    }

    std::string Noise(const std::string& separator) {
        std::string s;
        const int n = Below(10) == 0 ? Length() : Below(12);
        for (int i = 0; i < n; ++i) s += Hostile(separator);
        return s;
    }

private:
    std::mt19937 rng_;
};

// Whether a text holds a character that no number contains: neither a blank,
// a sign, a digit, an exponent letter nor a byte of the separator.
bool HasForeignCharacter(const std::string& text, const std::string& separator) {
    for (char c : text) {
        if (c == ' ' || c == '+' || c == '-' || c == 'e' || c == 'E' || (c >= '0' && c <= '9')) continue;
        if (separator.find(c) != std::string::npos) continue;
        return true;
    }
    return false;
}

TEST(FieldTextFuzz, EveryTextGivesAFiniteValueOrAConversionFault) {
    TextMaker maker(0x5eed1234u);
    const std::string separators[] = {".", ",", "\xD9\xAB"};
    int accepted = 0, rejected = 0, overflowed = 0;
    for (int i = 0; i < 100000; ++i) {
        const std::string& separator = separators[maker.Below(3)];
        const std::string text = maker.Below(3) == 0 ? maker.Noise(separator) : maker.NumberShaped(separator);
        std::feclearexcept(FE_ALL_EXCEPT);
        try {
            const double v = FieldTextToFloat(text, separator);
            ASSERT_TRUE(std::isfinite(v)) << Printable(text);
            ASSERT_FALSE(HasForeignCharacter(text, separator)) << Printable(text) << " read as " << v;
            ++accepted;
        } catch (const EConvertError& e) {
            ASSERT_EQ(e.Message(), "'" + text + "' は浮動小数点数ではありません") << Printable(text);
            ++rejected;
        } catch (const EOverflow&) {
            ASSERT_FALSE(HasForeignCharacter(text, separator)) << Printable(text);
            ++overflowed;
        } catch (const std::exception& e) {
            FAIL() << Printable(text) << " raised " << e.what();
        } catch (...) {
            FAIL() << Printable(text) << " raised something unknown";
        }
        ASSERT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << Printable(text);
    }
    // The generators reach all three outcomes.
    EXPECT_GT(accepted, 1000);
    EXPECT_GT(rejected, 1000);
    EXPECT_GT(overflowed, 10);
}

TEST(FieldTextFuzz, AgreesWithTheCLibraryWithinOneUnitInTheLastPlace) {
    // Ordinary numbers well inside the double range: the extended arithmetic
    // may differ from a correctly rounding reader by one unit at most.
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    TextMaker maker(77u);
    for (int i = 0; i < 100000; ++i) {
        std::string text;
        if (maker.Below(2) == 0) text += "+-"[maker.Below(2)];
        text += maker.Digits(1 + maker.Below(17));
        if (maker.Below(2) == 0) {
            text += '.';
            text += maker.Digits(maker.Below(18));
        }
        text += 'e';
        text += std::to_string(maker.Below(561) - 280);
        const double v = FieldTextToFloat(text);
        const double reference = std::strtod(text.c_str(), nullptr);
        if (v != reference) {
            ASSERT_TRUE(v == std::nextafter(reference, HUGE_VAL) || v == std::nextafter(reference, -HUGE_VAL))
                << text << ": " << std::hexfloat << v << " against " << reference;
        }
    }
}

// The 16th to 18th significant digits of a magnitude rounded to 18 digits.
std::string SixteenthToEighteenth(double magnitude) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17e", magnitude);
    return std::string(buf + 16, 3);
}

TEST(FieldTextFuzz, WrittenTextsReadBackAndFollowTheLayout) {
    std::mt19937_64 rng(99u);
    for (int i = 0; i < 100000; ++i) {
        double x;
        if (i % 2 == 0) {
            const std::uint64_t bits = rng();
            std::memcpy(&x, &bits, sizeof x);
            if (!std::isfinite(x) || x == 0) continue;
        } else {
            // Magnitudes around the switch between plain and scientific form.
            const int decade = static_cast<int>(rng() % 26) - 7;
            x = std::ldexp(static_cast<double>(rng() >> 11), -53) * std::pow(10.0, decade);
            if (rng() & 1) x = -x;
            if (x == 0) continue;
        }

        for (const char* separator : {".", ","}) {
            const std::string text = FloatToFieldText(x, separator);
            const double back = FieldTextToFloat(text, separator);
            ASSERT_LE(std::fabs(back - x), 1e-14 * std::fabs(x)) << text << " from " << std::hexfloat << x;
        }

        // Independent check of the digits and the form against the C library,
        // except where rounding to 18 digits first moves the 15-digit result.
        const std::string text = FloatToFieldText(x);
        const double value = std::strtod(text.c_str(), nullptr);
        if (SixteenthToEighteenth(std::fabs(x)) != "500") {
            char fifteen[40];
            std::snprintf(fifteen, sizeof fifteen, "%.15g", x);
            ASSERT_EQ(value, std::strtod(fifteen, nullptr)) << text << " against " << fifteen;
        }
        const bool plain = std::fabs(value) >= 1e-4 && std::fabs(value) < 1e15;
        ASSERT_EQ(text.find('E') == std::string::npos, plain) << text;
        // Never a trailing zero after the separator, never more than 15 digits.
        const std::size_t mantissaEnd = plain ? text.size() : text.find('E');
        if (text.find('.') != std::string::npos) {
            ASSERT_NE(text[mantissaEnd - 1], '0') << text;
        }
        std::string digits;
        for (std::size_t k = 0; k < mantissaEnd; ++k) {
            if (text[k] >= '0' && text[k] <= '9') digits += text[k];
        }
        const std::size_t first = digits.find_first_not_of('0');
        ASSERT_LE(digits.size() - first, 15u) << text;
    }
}

}  // namespace
