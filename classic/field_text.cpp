#include "classic/field_text.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "classic/decimal_digits.h"
#include "classic/faults.h"
#include "classic/fp_faults.h"
#include "classic/messages.h"

namespace {

using LD = long double;

// Clears the floating-point status flags on every way out of a conversion.
// Reading a number overflows and divides inside the extended range on purpose
// (a huge digit string, a huge power of ten); none of that may look like a
// fault to the code that checks the flags after its own arithmetic.
struct FlagsClearedOnExit {
    FlagsClearedOnExit() = default;
    FlagsClearedOnExit(const FlagsClearedOnExit&) = delete;
    FlagsClearedOnExit& operator=(const FlagsClearedOnExit&) = delete;
    ~FlagsClearedOnExit() { fp::ClearAllFlags(); }
};

// 10^0 .. 10^31, correctly rounded by the compiler (exact up to 10^27).
constexpr LD kSmallPowers[32] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L,
    1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
    1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L,
};

// 10^(32 * 2^k) for k = 0 .. 7; the last one is the largest power of two
// steps that the extended range still holds.
constexpr LD kLargePowers[8] = {1e32L, 1e64L, 1e128L, 1e256L, 1e512L, 1e1024L, 1e2048L, 1e4096L};

// 10^n for n >= 0 with a 64-bit mantissa; infinite beyond the extended range.
LD PowerOfTen(std::int64_t n) {
    if (n >= 8192) return HUGE_VALL;
    LD p = kSmallPowers[n & 31];
    n >>= 5;
    for (int k = 0; n != 0; ++k, n >>= 1) {
        if (n & 1) p *= kLargePowers[k];
    }
    return p;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void NotANumber(std::string_view text) { throw EConvertError(NotANumberMessage(text), text); }

// The digits of a finite non-zero magnitude rounded to 15 significant digits,
// trailing zeros dropped, and its exponent E with magnitude = 0.d1d2... x 10^E.
struct Digits {
    char d[18];
    int count;
    int exponent;
};

Digits FifteenDigits(double magnitude) {
    // 18 significant digits, rounded to nearest.
    const decimal::Digits18 eighteen = decimal::EighteenDigits(magnitude);
    Digits out{};
    std::memcpy(out.d, eighteen.d, 18);
    out.exponent = eighteen.exponent;

    // Cut to 15 digits; the 16th decides alone whether the 15th goes up.
    if (out.d[15] >= '5') {
        int i = 14;
        while (i >= 0 && out.d[i] == '9') out.d[i--] = '0';
        if (i >= 0) {
            ++out.d[i];
        } else {
            out.d[0] = '1';
            ++out.exponent;
        }
    }
    int n = 15;
    while (n > 1 && out.d[n - 1] == '0') --n;
    out.count = n;
    return out;
}

}  // namespace

std::string NotANumberMessage(std::string_view text) { return messages::NotANumber(text); }

double FieldTextToFloat(std::string_view text, std::string_view decimalSeparator) {
    FlagsClearedOnExit clearFlags;
    const char* p = text.data();
    const char* const end = p + text.size();

    while (p < end && *p == ' ') ++p;

    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }

    // The digits, whole part and fraction together, as one integer. The first
    // 19 fit an unsigned 64-bit integer exactly, as they fit the extended
    // mantissa; from the 20th on the extended accumulator rounds at each step.
    std::uint64_t small = 0;
    int smallDigits = 0;
    LD acc = 0;
    bool extended = false;
    std::int64_t fractionDigits = 0;
    bool readSomething = false;

    auto takeDigit = [&](char c) {
        const unsigned digit = static_cast<unsigned>(c - '0');
        if (!extended) {
            if (smallDigits < 19) {
                small = small * 10 + digit;
                ++smallDigits;
                return;
            }
            acc = static_cast<LD>(small);
            extended = true;
        }
        acc = acc * 10 + digit;
    };

    while (p < end && IsDigit(*p)) {
        takeDigit(*p++);
        readSomething = true;
    }
    if (!decimalSeparator.empty() && static_cast<std::size_t>(end - p) >= decimalSeparator.size() &&
        std::memcmp(p, decimalSeparator.data(), decimalSeparator.size()) == 0) {
        p += decimalSeparator.size();
        readSomething = true;
        while (p < end && IsDigit(*p)) {
            takeDigit(*p++);
            ++fractionDigits;
        }
    }
    if (!readSomething) NotANumber(text);

    int exponent = 0;
    if (p < end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool negativeExponent = false;
        if (p < end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        // Reading stops once the exponent has reached 500; a digit left over
        // then fails the end-of-text test below.
        while (p < end && IsDigit(*p) && exponent < 500) exponent = exponent * 10 + (*p++ - '0');
        if (negativeExponent) exponent = -exponent;
    }

    while (p < end && *p == ' ') ++p;
    if (p != end) NotANumber(text);

    if (!extended) acc = static_cast<LD>(small);
    const std::int64_t power = exponent - fractionDigits;
    LD value = power >= 0 ? acc * PowerOfTen(power) : acc / PowerOfTen(-power);
    if (!std::isfinite(value)) NotANumber(text);
    if (negative) value = -value;

    // Held in memory before the flags are cleared, so the rounding cannot be
    // moved past the clearing.
    volatile double rounded = static_cast<double>(value);
    const double result = rounded;
    if (std::isinf(result)) throw EOverflow();
    return result;
}

void AppendFieldText(std::string& text, double value, std::string_view decimalSeparator) {
    if (value == 0) {
        text += '0';
        return;
    }
    if (std::isnan(value)) {
        text += "NAN";
        return;
    }
    if (std::isinf(value)) {
        text += value > 0 ? "INF" : "-INF";
        return;
    }

    const Digits dg = FifteenDigits(std::fabs(value));
    const int n = dg.count;
    const int e = dg.exponent;

    // The text is the part before the separator, then (when present) the
    // separator and the part after it. Neither part exceeds 24 characters.
    char head[24];
    char tail[24];
    int h = 0;
    int t = 0;
    bool separated = false;
    if (std::signbit(value)) head[h++] = '-';

    if (e >= -3 && e <= 15) {
        if (e <= 0) {
            head[h++] = '0';
            separated = true;
            for (int i = 0; i < -e; ++i) tail[t++] = '0';
            std::memcpy(tail + t, dg.d, n);
            t += n;
        } else if (n <= e) {
            std::memcpy(head + h, dg.d, n);
            h += n;
            for (int i = n; i < e; ++i) head[h++] = '0';
        } else {
            std::memcpy(head + h, dg.d, e);
            h += e;
            separated = true;
            std::memcpy(tail, dg.d + e, n - e);
            t = n - e;
        }
    } else {
        char* out = head;
        int* len = &h;
        head[h++] = dg.d[0];
        if (n > 1) {
            separated = true;
            std::memcpy(tail, dg.d + 1, n - 1);
            t = n - 1;
            out = tail;
            len = &t;
        }
        out[(*len)++] = 'E';
        int x = e - 1;
        if (x < 0) {
            out[(*len)++] = '-';
            x = -x;
        }
        const auto res = std::to_chars(out + *len, out + 24, x);
        *len = static_cast<int>(res.ptr - out);
    }

    text.append(head, static_cast<std::size_t>(h));
    if (separated) {
        text += decimalSeparator;
        text.append(tail, static_cast<std::size_t>(t));
    }
}

std::string FloatToFieldText(double value, std::string_view decimalSeparator) {
    std::string text;
    AppendFieldText(text, value, decimalSeparator);
    return text;
}
