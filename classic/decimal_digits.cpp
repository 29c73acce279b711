#include "classic/decimal_digits.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace decimal {

namespace {

using u128 = unsigned __int128;

constexpr std::uint64_t kPow10[20] = {
    1ull,
    10ull,
    100ull,
    1000ull,
    10000ull,
    100000ull,
    1000000ull,
    10000000ull,
    100000000ull,
    1000000000ull,
    10000000000ull,
    100000000000ull,
    1000000000000ull,
    10000000000000ull,
    100000000000000ull,
    1000000000000000ull,
    10000000000000000ull,
    100000000000000000ull,
    1000000000000000000ull,
    10000000000000000000ull,
};

u128 Pow10(int n) { return n <= 19 ? u128(kPow10[n]) : u128(kPow10[19]) * kPow10[n - 19]; }

}  // namespace

Digits18 EighteenDigitsByToChars(double magnitude) {
    // "d.ddddddddddddddddde-ddd"
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 17);
    Digits18 out{};
    out.d[0] = buf[0];
    std::memcpy(out.d + 1, buf + 2, 17);
    // buf[19] is 'e', buf[20] the exponent's sign.
    int x = 0;
    for (const char* p = buf + 21; p < res.ptr; ++p) x = x * 10 + (*p - '0');
    if (buf[20] == '-') x = -x;
    out.exponent = x + 1;
    return out;
}

Digits18 EighteenDigits(double magnitude) {
    if (!(magnitude >= 1e-4 && magnitude < 1e15)) return EighteenDigitsByToChars(magnitude);

    // magnitude = m / 2^k exactly, with 2^52 <= m < 2^53 and 3 <= k <= 66
    // here (a normal double: the implicit bit above the 52 stored ones).
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const std::uint64_t m = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    const int k = 1075 - static_cast<int>(bits >> 52);
    const int q = 53 - k;  // magnitude lies in [2^(q-1), 2^q)

    // N = floor(magnitude * 10^(18 - E)) must have exactly 18 digits; start
    // from E estimated as floor((q - 1) log10 2) + 1 (78913 / 2^18 is just
    // below log10 2; integer arithmetic raises no floating-point flag) and
    // correct it. m * 10^22 stays below 2^127.
    int E = (((q - 1) * 78913) >> 18) + 1;
    u128 N, rest;
    for (;;) {
        const u128 scaled = u128(m) * Pow10(18 - E);
        N = scaled >> k;
        rest = scaled & ((u128(1) << k) - 1);
        if (N < kPow10[17]) {
            --E;
        } else if (N >= kPow10[18]) {
            ++E;
        } else {
            break;
        }
    }
    const u128 half = u128(1) << (k - 1);
    if (rest > half || (rest == half && (N & 1) != 0)) ++N;
    if (N == kPow10[18]) {
        N = kPow10[17];
        ++E;
    }

    // Two digits at a time.
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    Digits18 out{};
    std::uint64_t n = static_cast<std::uint64_t>(N);
    for (int i = 16; i >= 0; i -= 2, n /= 100) std::memcpy(out.d + i, kPairs + 2 * (n % 100), 2);
    out.exponent = E;
    return out;
}

}  // namespace decimal
