#include "fdravel/common/portable_charconv.h"

#include <cerrno>
#include <charconv>
#include <version>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fdravel {
namespace {

// A positive decimal number: digits (no leading or trailing zero) times
// 10^(exponent - digits.size() + 1), i.e. d.ddd x 10^exponent.
struct Decimal {
    std::string digits;
    int exponent;
};

double ValueOf(const Decimal& d) {
    std::string text = d.digits;
    if (text.size() > 1) text.insert(1, 1, '.');
    text.append(1, 'e').append(std::to_string(d.exponent));
    return std::strtod(text.c_str(), nullptr);
}

// x (positive, finite) correctly rounded to p significant digits.
Decimal Rounded(double x, int p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", p - 1, x);
    Decimal d;
    const char* c = buffer;
    for (; *c != 'e'; ++c) {
        if (*c != '.') d.digits += *c;
    }
    d.exponent = std::atoi(c + 1);
    return d;
}

// The p-digit decimal next to d (p digits) upward (+1) or downward (-1).
Decimal Neighbour(const Decimal& d, int step) {
    std::uint64_t m = std::strtoull(d.digits.c_str(), nullptr, 10);
    const std::size_t p = d.digits.size();
    std::uint64_t low = 1;
    for (std::size_t i = 1; i < p; ++i) low *= 10;
    Decimal n{{}, d.exponent};
    if (step > 0) {
        ++m;
        if (m == low * 10) {
            m = low;
            ++n.exponent;
        }
    } else {
        if (m == low) {
            m = low * 10;  // 10...0 - 1 = 9...9, one decade down
            --n.exponent;
        }
        --m;
    }
    n.digits = std::to_string(m);
    return n;
}

void StripTrailingZeros(Decimal& d) {
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
}

// The shortest decimal that reads back as x (positive, finite).
Decimal Shortest(double x) {
    for (int p = 1; p < 17; ++p) {
        const Decimal nearest = Rounded(x, p);
        if (ValueOf(nearest) == x) return nearest;
        // Where the interval that reads back as x is lopsided (x a power of
        // two), the p-digit decimal on its other side may lie inside it.
        const Decimal other = Neighbour(nearest, ValueOf(nearest) < x ? 1 : -1);
        if (ValueOf(other) == x) return other;
    }
    return Rounded(x, 17);  // 17 digits always read back
}

std::string Scientific(const Decimal& d) {
    std::string s = d.digits;
    if (s.size() > 1) s.insert(1, 1, '.');
    const int e = std::abs(d.exponent);
    s.append(d.exponent < 0 ? "e-" : "e+");
    if (e < 10) s.append(1, '0');
    s.append(std::to_string(e));
    return s;
}

std::string Fixed(const Decimal& d, double x) {
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent < 0) {
        std::string s(static_cast<std::size_t>(1 - d.exponent), '0');
        s[1] = '.';
        s.append(d.digits);
        return s;
    }
    if (d.exponent + 1 >= n) {
        // An integer: its exact digits, as to_chars writes them in fixed
        // notation (beyond 2^53 they need not be the shortest digits padded
        // with zeros; as many characters either way).
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.0f", x);
        return buffer;
    }
    std::string s = d.digits;
    s.insert(static_cast<std::size_t>(d.exponent + 1), 1, '.');
    return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// "inf", "infinity", "nan" or "nan(chars)" in any case, chars letters,
// digits and "_".
bool IsSpecialWord(std::string_view t) {
    if (EqualsIgnoringCase(t, "inf") || EqualsIgnoringCase(t, "infinity") || EqualsIgnoringCase(t, "nan")) return true;
    if (t.size() < 5 || !EqualsIgnoringCase(t.substr(0, 4), "nan(") || t.back() != ')') return false;
    for (char c : t.substr(4, t.size() - 5)) {
        if (!(IsDigit(c) || (Lower(c) >= 'a' && Lower(c) <= 'z') || c == '_')) return false;
    }
    return true;
}

// Digits with an optional point (at least one digit) and an optional
// exponent; sets nonzero when a digit of the significand is not 0.
bool IsDecimal(std::string_view t, bool& nonzero) {
    std::size_t i = 0, digits = 0;
    nonzero = false;
    for (; i < t.size() && IsDigit(t[i]); ++i, ++digits) nonzero |= t[i] != '0';
    if (i < t.size() && t[i] == '.') {
        for (++i; i < t.size() && IsDigit(t[i]); ++i, ++digits) nonzero |= t[i] != '0';
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        const std::size_t start = i;
        while (i < t.size() && IsDigit(t[i])) ++i;
        if (i == start) return false;
    }
    return i == t.size();
}

}  // namespace

std::string ShortestTextBySearch(double x) {
    std::string text = std::signbit(x) ? "-" : "";
    if (std::isnan(x)) return text.append("nan");
    if (std::isinf(x)) return text.append("inf");
    if (x == 0) return text.append("0");
    const double a = std::fabs(x);
    Decimal d = Shortest(a);
    StripTrailingZeros(d);
    const std::string fixed = Fixed(d, a), scientific = Scientific(d);
    return text.append(fixed.size() <= scientific.size() ? fixed : scientific);
}

NumberReading ReadWholeNumberByStrtod(std::string_view text, double& x) {
    std::string_view t = text;
    if (!t.empty() && t.front() == '-') t.remove_prefix(1);
    bool nonzero = false;
    if (!IsSpecialWord(t) && !IsDecimal(t, nonzero)) return NumberReading::kNotANumber;
    const std::string s(text);
    errno = 0;
    const double v = std::strtod(s.c_str(), nullptr);
    // Out of range: beyond the largest double, or a nonzero value that
    // rounds to zero. (A subnormal result is a value.)
    if ((std::isinf(v) && !IsSpecialWord(t)) || (v == 0 && nonzero)) return NumberReading::kOutOfRange;
    x = v;
    return NumberReading::kNumber;
}

// Emscripten's libc++ has the integer std::to_chars and std::from_chars only.
#if defined(__cpp_lib_to_chars)

std::string ShortestDoubleText(double x) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, result.ptr);
}

NumberReading ReadWholeDouble(std::string_view text, double& x) {
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (end != text.data() + text.size()) return NumberReading::kNotANumber;
    if (ec == std::errc::result_out_of_range) return NumberReading::kOutOfRange;
    if (ec != std::errc()) return NumberReading::kNotANumber;
    x = v;
    return NumberReading::kNumber;
}

#else

std::string ShortestDoubleText(double x) { return ShortestTextBySearch(x); }

NumberReading ReadWholeDouble(std::string_view text, double& x) { return ReadWholeNumberByStrtod(text, x); }

#endif

}  // namespace fdravel
