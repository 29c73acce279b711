// A double together with a bound on the rounding error it has gathered on its
// way: running error analysis (J. H. Wilkinson; N. J. Higham, Accuracy and
// Stability of Numerical Algorithms, 2nd ed., SIAM 2002, section 3.3).
//
// The value v is formed by exactly the floating-point operations a plain
// double would see, so an equation evaluated with this type (inside Jet2)
// yields the same bits as the plain evaluation, and next to them e, a first-
// order bound of how far the rounding of the operations that involve a
// variable input has moved v. Each such operation adds what it can lose,
// with u = 2^-53 the unit roundoff of round-to-nearest:
//   a +- b:  e_a + e_b + u |v|
//   a * b:   |a| e_b + |b| e_a + u |v|
//   a / b:   (e_a + |v| e_b) / |b| + u |v|
//   sqrt a:  e_a / (2 |v|) + u |v|         (correctly rounded)
//   exp, log, pow: the propagated error plus 2u |v|, one unit in the last
//                  place: glibc's versions stay within it (their sources
//                  state about 0.52 units; the tests check a sample against
//                  long double).
// Constants enter exact (e = 0): the equation is the formula with its double
// coefficients, not the real numbers they were printed as. So does whatever
// is computed from constants alone: with T* a constant and rho* the variable,
// the rounding of the temperature functions of an equation is the same at
// every density of the isotherm, a fixed perturbation of the isotherm rather
// than noise along it, and is not counted.
#pragma once

#include <cmath>
#include <limits>

namespace fdravel::ad {

struct Rounded {
    static constexpr double kUnit = std::numeric_limits<double>::epsilon() / 2;

    double v = 0;           // the value, bit for bit that of the plain computation
    double e = 0;           // bound on its rounding error
    bool variable = false;  // depends on a variable input

    Rounded() = default;
    Rounded(double value) : v(value) {}  // a constant: implicit, like a double literal

    // A variable input, exact as given.
    static Rounded Variable(double value) { return Made(value, 0, true); }

    Rounded& operator+=(const Rounded& b) { return *this = *this + b; }
    Rounded& operator-=(const Rounded& b) { return *this = *this - b; }
    Rounded& operator*=(const Rounded& b) { return *this = *this * b; }
    Rounded& operator/=(const Rounded& b) { return *this = *this / b; }

    friend Rounded operator-(const Rounded& a) { return Made(-a.v, a.e, a.variable); }
    friend Rounded operator+(const Rounded& a, const Rounded& b) {
        const double v = a.v + b.v;
        return Made(v, a.e + b.e + kUnit * std::fabs(v), a.variable || b.variable);
    }
    friend Rounded operator-(const Rounded& a, const Rounded& b) {
        const double v = a.v - b.v;
        return Made(v, a.e + b.e + kUnit * std::fabs(v), a.variable || b.variable);
    }
    friend Rounded operator*(const Rounded& a, const Rounded& b) {
        const double v = a.v * b.v;
        return Made(v, std::fabs(a.v) * b.e + std::fabs(b.v) * a.e + kUnit * std::fabs(v), a.variable || b.variable);
    }
    friend Rounded operator/(const Rounded& a, const Rounded& b) {
        const double v = a.v / b.v;
        return Made(v, (a.e + std::fabs(v) * b.e) / std::fabs(b.v) + kUnit * std::fabs(v), a.variable || b.variable);
    }

    friend Rounded exp(const Rounded& a) {
        const double v = std::exp(a.v);
        return Made(v, std::fabs(v) * (a.e + 2 * kUnit), a.variable);
    }
    friend Rounded log(const Rounded& a) {
        const double v = std::log(a.v);
        return Made(v, Propagated(a.e, 1 / a.v) + 2 * kUnit * std::fabs(v), a.variable);
    }
    friend Rounded sqrt(const Rounded& a) {
        const double v = std::sqrt(a.v);
        return Made(v, Propagated(a.e, 0.5 / v) + kUnit * v, a.variable);
    }
    // a^c for a constant exponent (a double, so that it is never taken for
    // the whole exponent of the next).
    friend Rounded pow(const Rounded& a, double c) {
        const double v = std::pow(a.v, c);
        return Made(v, Propagated(a.e, c * std::pow(a.v, c - 1)) + 2 * kUnit * std::fabs(v), a.variable);
    }
    friend Rounded pow(const Rounded& a, int n) {
        const double v = std::pow(a.v, n);
        return Made(v, Propagated(a.e, n * std::pow(a.v, n - 1)) + 2 * kUnit * std::fabs(v), a.variable);
    }

  private:
    // An input error carried through a function of slope dfda; none where
    // the input is exact, even if the slope is not finite there.
    static double Propagated(double e, double dfda) { return e > 0 ? std::fabs(dfda) * e : 0.0; }
    // Rounding counts only in what depends on a variable.
    static Rounded Made(double value, double error, bool variable) {
        Rounded r(value);
        r.e = variable ? error : 0.0;
        r.variable = variable;
        return r;
    }
};

}  // namespace fdravel::ad
