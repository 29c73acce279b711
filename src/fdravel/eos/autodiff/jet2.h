// A second-order jet in two variables: a value with its two first and three
// second partial derivatives, carried through arithmetic by the chain rule.
// Forward-mode automatic differentiation for functions f(x, y) written once
// as templates over the number type; exact to rounding, no step sizes.
// T is double, or a number type built on double (rounded.h) that offers the
// same arithmetic and exp, log, sqrt, pow where argument-dependent lookup
// finds them.
#pragma once

#include <cmath>
#include <type_traits>

namespace fdravel::ad {

template <typename T>
struct Jet2 {
    T v{}, dx{}, dy{}, dxx{}, dxy{}, dyy{};

    Jet2() = default;
    Jet2(T value) : v(value) {}  // a constant: implicit, so that 2.0 * jet reads as written
    Jet2(double value) requires std::is_class_v<T> : v(value) {}  // a constant, for T built on double

    // The independent variables: x or y at the given value.
    static Jet2 X(T value) { Jet2 j(value); j.dx = 1; return j; }
    static Jet2 Y(T value) { Jet2 j(value); j.dy = 1; return j; }

    // f(this) from f and its first two derivatives at v. Chain, the product
    // and exp are always inlined: a few multiplications each, in the models'
    // loops over their terms, they cost less inline than called (the
    // superancillary curve of thol, two evaluations per row, by a fifth).
    [[gnu::always_inline]] inline Jet2 Chain(T f0, T f1, T f2) const {
        Jet2 r;
        r.v = f0;
        r.dx = f1 * dx;
        r.dy = f1 * dy;
        r.dxx = f1 * dxx + f2 * dx * dx;
        r.dxy = f1 * dxy + f2 * dx * dy;
        r.dyy = f1 * dyy + f2 * dy * dy;
        return r;
    }

    Jet2& operator+=(const Jet2& b) { v += b.v; dx += b.dx; dy += b.dy; dxx += b.dxx; dxy += b.dxy; dyy += b.dyy; return *this; }
    Jet2& operator-=(const Jet2& b) { v -= b.v; dx -= b.dx; dy -= b.dy; dxx -= b.dxx; dxy -= b.dxy; dyy -= b.dyy; return *this; }
    Jet2& operator*=(const Jet2& b) { return *this = *this * b; }
    Jet2& operator/=(const Jet2& b) { return *this = *this / b; }

    friend Jet2 operator-(const Jet2& a) { return Jet2{} -= a; }
    friend Jet2 operator+(Jet2 a, const Jet2& b) { return a += b; }
    friend Jet2 operator-(Jet2 a, const Jet2& b) { return a -= b; }
    [[gnu::always_inline]] inline friend Jet2 operator*(const Jet2& a, const Jet2& b) {
        Jet2 r;
        r.v = a.v * b.v;
        r.dx = a.dx * b.v + a.v * b.dx;
        r.dy = a.dy * b.v + a.v * b.dy;
        r.dxx = a.dxx * b.v + 2 * a.dx * b.dx + a.v * b.dxx;
        r.dxy = a.dxy * b.v + a.dx * b.dy + a.dy * b.dx + a.v * b.dxy;
        r.dyy = a.dyy * b.v + 2 * a.dy * b.dy + a.v * b.dyy;
        return r;
    }
    friend Jet2 operator/(const Jet2& a, const Jet2& b) {
        const T inv = 1 / b.v;
        return a * b.Chain(inv, -inv * inv, 2 * inv * inv * inv);
    }
    // With a plain number: cheaper than widening it to a constant jet.
    friend Jet2 operator*(const Jet2& a, double c) { return {a.v * c, a.dx * c, a.dy * c, a.dxx * c, a.dxy * c, a.dyy * c}; }
    friend Jet2 operator*(double c, const Jet2& a) { return a * c; }
    friend Jet2 operator+(Jet2 a, double c) { a.v += c; return a; }
    friend Jet2 operator+(double c, Jet2 a) { a.v += c; return a; }
    friend Jet2 operator-(Jet2 a, double c) { a.v -= c; return a; }
    friend Jet2 operator-(double c, const Jet2& a) { return -a + c; }
    friend Jet2 operator/(const Jet2& a, double c) { return a * (1 / c); }
    friend Jet2 operator/(double c, const Jet2& b) {
        const T inv = 1 / b.v, q = c * inv;
        return b.Chain(q, -q * inv, 2 * q * inv * inv);
    }

  private:
    Jet2(T v_, T dx_, T dy_, T dxx_, T dxy_, T dyy_) : v(v_), dx(dx_), dy(dy_), dxx(dxx_), dxy(dxy_), dyy(dyy_) {}
};

template <typename T>
[[gnu::always_inline]] inline Jet2<T> exp(const Jet2<T>& a) {
    using std::exp;
    const T e = exp(a.v);
    return a.Chain(e, e, e);
}

template <typename T>
Jet2<T> log(const Jet2<T>& a) {
    using std::log;
    const T inv = 1 / a.v;
    return a.Chain(log(a.v), inv, -inv * inv);
}

template <typename T>
Jet2<T> sqrt(const Jet2<T>& a) {
    using std::sqrt;
    const T s = sqrt(a.v);
    return a.Chain(s, T(0.5) / s, T(-0.25) / (s * a.v));
}

// a^c for a real exponent (a > 0 where derivatives are needed). A double,
// not T: a double exponent must never be taken for the whole one below.
template <typename T>
Jet2<T> pow(const Jet2<T>& a, double c) {
    using std::pow;
    const T p = pow(a.v, c - 2);
    return a.Chain(p * a.v * a.v, c * p * a.v, c * (c - 1) * p);
}

// a^n for a whole exponent, also at a = 0.
template <typename T>
Jet2<T> pow(const Jet2<T>& a, int n) {
    if (n == 0) return Jet2<T>(1);
    if (n == 1) return a;
    using std::pow;
    const T p = pow(a.v, n - 2);
    return a.Chain(p * a.v * a.v, n * p * a.v, T(n) * (n - 1) * p);
}

}  // namespace fdravel::ad
