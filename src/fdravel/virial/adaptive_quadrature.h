// Adaptive Gauss-Legendre quadrature in long double, for the Mayer-function
// integrals of the exact virial coefficients.
//
// Each interval between the caller's break points is integrated by the
// 20-point and the 10-point Gauss-Legendre rules; it is halved until the two
// agree to the tolerance, and the 20-point sum is taken. For an integrand
// analytic on the interval the error of the accepted sum is far below the
// difference used to accept it, which is about the 10-point rule's error.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <span>

namespace fdravel::virial {

// The nodes and weights of the n-point Gauss-Legendre rule on [-1, 1], found
// once by Newton's method on the Legendre polynomial in long double.
template <int N>
struct GaussLegendreRule {
    std::array<long double, N> node{}, weight{};

    GaussLegendreRule() {
        constexpr long double kPi = 3.141592653589793238462643383279502884L;
        for (int i = 0; i < N; ++i) {
            long double x = std::cos(kPi * (i + 0.75L) / (N + 0.5L));
            long double derivative = 1;
            for (int iteration = 0; iteration < 100; ++iteration) {
                long double p0 = 1, p1 = x;
                for (int k = 2; k <= N; ++k) {
                    const long double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
                    p0 = p1;
                    p1 = p2;
                }
                derivative = N * (x * p1 - p0) / (x * x - 1);
                const long double step = p1 / derivative;
                x -= step;
                if (std::fabs(step) <= 1e-21L) break;
            }
            node[i] = x;
            weight[i] = 2 / ((1 - x * x) * derivative * derivative);
        }
    }
};

// The 20-point rule gives the accepted sum, the 10-point rule on the same
// interval the error estimate: the difference of the two is about the 10-point
// rule's error, far above the 20-point rule's for an integrand resolved on
// the interval.
inline constexpr int kFinePoints = 20;
inline constexpr int kCoarsePoints = 10;

inline const GaussLegendreRule<kFinePoints>& FineRule() {
    static const GaussLegendreRule<kFinePoints> rule;
    return rule;
}

inline const GaussLegendreRule<kCoarsePoints>& CoarseRule() {
    static const GaussLegendreRule<kCoarsePoints> rule;
    return rule;
}

struct IntervalSum {
    long double fine = 0;
    long double difference = 0;  // |fine - coarse|
    long double absolute = 0;    // the fine rule applied to |f|
};

template <typename F>
IntervalSum GaussSums(const F& f, long double a, long double b) {
    const auto& fineRule = FineRule();
    const auto& coarseRule = CoarseRule();
    const long double half = (b - a) / 2, middle = (a + b) / 2;
    long double fine = 0, coarse = 0, absolute = 0;
    for (int i = 0; i < kFinePoints; ++i) {
        const long double value = f(middle + half * fineRule.node[i]);
        fine += fineRule.weight[i] * value;
        absolute += fineRule.weight[i] * std::fabs(value);
    }
    for (int i = 0; i < kCoarsePoints; ++i) coarse += coarseRule.weight[i] * f(middle + half * coarseRule.node[i]);
    return {fine * half, std::fabs(fine - coarse) * half, absolute * half};
}

namespace detail {

// Deepest halving: an interval 2^-60 of its break interval.
inline constexpr int kMaxDepth = 60;

template <typename F>
long double Refine(const F& f, long double a, long double b, const IntervalSum& sum, long double relTol,
                   long double floorPerLength, int depth) {
    const long double middle = (a + b) / 2;
    if (sum.difference <= relTol * sum.absolute || sum.difference <= floorPerLength * (b - a) ||
        depth >= kMaxDepth || !(middle > a && middle < b)) {
        return sum.fine;
    }
    return Refine(f, a, middle, GaussSums(f, a, middle), relTol, floorPerLength, depth + 1) +
           Refine(f, middle, b, GaussSums(f, middle, b), relTol, floorPerLength, depth + 1);
}

}  // namespace detail

// The integral of f over [breaks.front(), breaks.back()], the break points
// increasing. An interval is accepted when its two sums differ by at most
// relTol times the integral of |f| over it, or by at most relTol times the
// whole integral of |f| in proportion to its length: the sum of the
// differences is then at most 2 relTol times the integral of |f|.
template <typename F>
long double IntegrateAdaptively(const F& f, std::span<const long double> breaks, long double relTol) {
    if (breaks.size() < 2) return 0;
    long double totalAbsolute = 0;
    std::array<IntervalSum, 64> firstSums{};
    const std::size_t intervals = breaks.size() - 1;
    for (std::size_t i = 0; i < intervals; ++i) {
        const IntervalSum sum = GaussSums(f, breaks[i], breaks[i + 1]);
        if (i < firstSums.size()) firstSums[i] = sum;
        totalAbsolute += sum.absolute;
    }
    const long double floorPerLength = relTol * totalAbsolute / (breaks.back() - breaks.front());
    long double integral = 0;
    for (std::size_t i = 0; i < intervals; ++i) {
        const IntervalSum sum = i < firstSums.size() ? firstSums[i] : GaussSums(f, breaks[i], breaks[i + 1]);
        integral += detail::Refine(f, breaks[i], breaks[i + 1], sum, relTol, floorPerLength, 0);
    }
    return integral;
}

}  // namespace fdravel::virial
