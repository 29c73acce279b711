// The mathematics library as the equations use it: double arguments, results
// kept in extended precision (long double, 64-bit mantissa) and not rounded
// before use.
//
// A domain error or an overflow inside a library function is not a fault of
// our arithmetic: the function substitutes NaN or infinity and the calculation
// goes on; its caller decides what such a result means. So each call first
// reports any fault still pending from the arithmetic before it, and then
// discards the flags that the library itself raised.
#pragma once

namespace xm {

// base^exponent. A whole-number exponent multiplies out by square-and-multiply
// over the bits of the exponent, most significant bit first, in extended
// precision (x^10 = ((x^2)^2 * x)^2); a negative one takes the reciprocal of
// that product. Any other exponent goes to powl.
long double Pow(double base, double exponent);

long double Sqrt(double x);
long double Exp(double x);

// The square-and-multiply power alone, for callers that know n is whole.
inline long double PowInt(long double base, unsigned n) {
    if (n == 0) return 1.0L;
    unsigned bit = 1u << (31 - __builtin_clz(n));
    long double r = base;
#pragma GCC unroll 32
    for (bit >>= 1; bit != 0; bit >>= 1) {
        r = r * r;
        if (n & bit) r = r * base;
    }
    return r;
}

}  // namespace xm
