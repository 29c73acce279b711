// A truncated Taylor series in one variable: c[k] = f^(k)(x0) / k! for
// k = 0..K, carried through arithmetic by the usual recurrences. Forward-mode
// automatic differentiation of any order in one variable, for functions
// written once as templates over the number type.
#pragma once

#include <array>
#include <cmath>
#include <type_traits>

namespace fdravel::ad {

template <typename T, int K>
struct Taylor {
    std::array<T, K + 1> c{};

    Taylor() = default;
    Taylor(T value) { c[0] = value; }  // a constant
    // A constant of another arithmetic type, for number types T that are
    // classes (a wider floating type): 0.0 converts as it does for double.
    template <typename U>
        requires(std::is_arithmetic_v<U> && !std::is_same_v<U, T>)
    Taylor(U value) : Taylor(T(value)) {}

    // The independent variable at x0.
    static Taylor Variable(T x0) {
        Taylor t(x0);
        if constexpr (K >= 1) t.c[1] = 1;
        return t;
    }

    // The k-th derivative, k! c[k].
    T Derivative(int k) const {
        T factorial = 1;
        for (int i = 2; i <= k; ++i) factorial *= i;
        return factorial * c[k];
    }

    Taylor& operator+=(const Taylor& b) { for (int k = 0; k <= K; ++k) c[k] += b.c[k]; return *this; }
    Taylor& operator-=(const Taylor& b) { for (int k = 0; k <= K; ++k) c[k] -= b.c[k]; return *this; }
    Taylor& operator*=(const Taylor& b) { return *this = *this * b; }
    Taylor& operator/=(const Taylor& b) { return *this = *this / b; }

    friend Taylor operator-(const Taylor& a) { return Taylor{} -= a; }
    friend Taylor operator+(Taylor a, const Taylor& b) { return a += b; }
    friend Taylor operator-(Taylor a, const Taylor& b) { return a -= b; }
    friend Taylor operator*(const Taylor& a, const Taylor& b) {
        Taylor r;
        for (int k = 0; k <= K; ++k)
            for (int j = 0; j <= k; ++j) r.c[k] += a.c[j] * b.c[k - j];
        return r;
    }
    friend Taylor operator/(const Taylor& a, const Taylor& b) {
        // q b = a, solved term by term.
        Taylor q;
        for (int k = 0; k <= K; ++k) {
            T s = a.c[k];
            for (int j = 1; j <= k; ++j) s -= b.c[j] * q.c[k - j];
            q.c[k] = s / b.c[0];
        }
        return q;
    }
    friend Taylor operator*(Taylor a, T s) { for (T& x : a.c) x *= s; return a; }
    friend Taylor operator*(T s, Taylor a) { return a * s; }
    friend Taylor operator+(Taylor a, T s) { a.c[0] += s; return a; }
    friend Taylor operator+(T s, Taylor a) { a.c[0] += s; return a; }
    friend Taylor operator-(Taylor a, T s) { a.c[0] -= s; return a; }
    friend Taylor operator-(T s, const Taylor& a) { return -a + s; }
    friend Taylor operator/(const Taylor& a, T s) { return a * (1 / s); }
    friend Taylor operator/(T s, const Taylor& b) { return Taylor(s) / b; }

    // The models write their constants as doubles; for a T that is a class
    // (a wider floating type) these take them exactly as they are, so that
    // no overload above needs a conversion.
    template <typename U>
        requires(std::is_arithmetic_v<U> && !std::is_same_v<U, T>)
    friend Taylor operator*(const Taylor& a, U s) { return a * T(s); }
    template <typename U>
        requires(std::is_arithmetic_v<U> && !std::is_same_v<U, T>)
    friend Taylor operator*(U s, const Taylor& a) { return a * T(s); }
    template <typename U>
        requires(std::is_arithmetic_v<U> && !std::is_same_v<U, T>)
    friend Taylor operator+(const Taylor& a, U s) { return a + T(s); }
    template <typename U>
        requires(std::is_arithmetic_v<U> && !std::is_same_v<U, T>)
    friend Taylor operator+(U s, const Taylor& a) { return a + T(s); }
    template <typename U>
        requires(std::is_arithmetic_v<U> && !std::is_same_v<U, T>)
    friend Taylor operator-(const Taylor& a, U s) { return a - T(s); }
    template <typename U>
        requires(std::is_arithmetic_v<U> && !std::is_same_v<U, T>)
    friend Taylor operator-(U s, const Taylor& a) { return T(s) - a; }
    template <typename U>
        requires(std::is_arithmetic_v<U> && !std::is_same_v<U, T>)
    friend Taylor operator/(const Taylor& a, U s) { return a / T(s); }
    template <typename U>
        requires(std::is_arithmetic_v<U> && !std::is_same_v<U, T>)
    friend Taylor operator/(U s, const Taylor& a) { return T(s) / a; }
};

template <typename T, int K>
Taylor<T, K> exp(const Taylor<T, K>& a) {
    // e' = a' e
    Taylor<T, K> e;
    using std::exp;  // or the number type's own, by argument-dependent lookup
    e.c[0] = exp(a.c[0]);
    for (int k = 1; k <= K; ++k) {
        T s = 0;
        for (int j = 1; j <= k; ++j) s += j * a.c[j] * e.c[k - j];
        e.c[k] = s / k;
    }
    return e;
}

template <typename T, int K>
Taylor<T, K> log(const Taylor<T, K>& a) {
    // a l' = a'
    Taylor<T, K> l;
    using std::log;
    l.c[0] = log(a.c[0]);
    for (int k = 1; k <= K; ++k) {
        T s = k * a.c[k];
        for (int j = 1; j < k; ++j) s -= j * l.c[j] * a.c[k - j];
        l.c[k] = s / (k * a.c[0]);
    }
    return l;
}

// a^c for a real exponent and a > 0: a p' = c a' p.
template <typename T, int K>
Taylor<T, K> pow(const Taylor<T, K>& a, T c) {
    Taylor<T, K> p;
    using std::pow;
    p.c[0] = pow(a.c[0], c);
    for (int k = 1; k <= K; ++k) {
        T s = 0;
        for (int j = 1; j <= k; ++j) s += (c * j - (k - j)) * a.c[j] * p.c[k - j];
        p.c[k] = s / (k * a.c[0]);
    }
    return p;
}

template <typename T, int K>
Taylor<T, K> sqrt(const Taylor<T, K>& a) {
    return pow(a, T(0.5));
}

// a^n for a whole exponent by square-and-multiply, also at a = 0.
template <typename T, int K>
Taylor<T, K> pow(const Taylor<T, K>& a, int n) {
    if (n < 0) return Taylor<T, K>(1) / pow(a, -n);
    Taylor<T, K> result(1), base = a;
    for (; n > 0; n >>= 1) {
        if (n & 1) result = result * base;
        if (n > 1) base = base * base;
    }
    return result;
}

}  // namespace fdravel::ad
