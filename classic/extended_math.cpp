#include "classic/extended_math.h"

#include <cfenv>
#include <cmath>

#include "classic/fp_faults.h"

namespace xm {

namespace {

// The library may raise flags of its own (a domain error, an overflow it
// answers with infinity, an underflow); none of them is ours.
template <typename F>
long double LibraryCall(F&& f) {
    fp::RaisePendingFault();
    const long double r = f();
    const double after = static_cast<double>(r);  // orders the call before the check
    if (fp::PendingFaults(after) != 0) fp::ClearAllFlags();
    return r;
}

}  // namespace

long double Pow(double base, double exponent) {
    // Whole-number exponents that fit the square-and-multiply loop.
    if (exponent >= -2147483647.0 && exponent <= 2147483647.0 &&
        static_cast<double>(static_cast<long long>(exponent)) == exponent) {
        const long long n = static_cast<long long>(exponent);
        const unsigned magnitude = static_cast<unsigned>(n < 0 ? -n : n);
        const long double product = PowInt(base, magnitude);
        if (n >= 0) return product;
        return LibraryCall([&] { return 1.0L / product; });
    }
    return LibraryCall([&] { return powl(base, exponent); });
}

long double Sqrt(double x) {
    return LibraryCall([&] { return sqrtl(x); });
}

long double Exp(double x) {
    return LibraryCall([&] { return expl(x); });
}

}  // namespace xm
