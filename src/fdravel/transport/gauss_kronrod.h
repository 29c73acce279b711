// Adaptive Gauss-Kronrod quadrature over a finite interval, for a fixed-size
// vector of integrands sampled together (the deflection angle feeds both
// cross-sections from one evaluation).
//
// The 15-point Kronrod rule and its embedded 7-point Gauss rule are those of
// QUADPACK (Piessens, de Doncker-Kapenga, Ueberhuber and Kahaner, 1983). The
// error estimate of an interval is |K15 - G7|, which overstates the error of
// K15 for smooth integrands: the adaptive sum stops early only where the
// integrand is poorly resolved. Global subdivision: the interval with the
// largest error relative to its tolerance is halved until the summed errors
// meet the tolerance or the interval budget is spent (then the best estimate
// is returned; the callers size their budgets so that this does not happen).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace fdravel::transport::quadrature {

// Abscissae of the 15-point Kronrod rule on [-1, 1], from the outermost to
// the centre; the odd entries (1, 3, 5, 7) are the 7-point Gauss abscissae.
inline constexpr double kKronrodNodes[8] = {
    0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
    0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
    0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
    0.207784955007898467600689403773245, 0.000000000000000000000000000000000,
};
inline constexpr double kKronrodWeights[8] = {
    0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
    0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
    0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
    0.204432940075298892414161999234649, 0.209482141084727828012999174891714,
};
// Weights of the 7-point Gauss rule at kKronrodNodes[1], [3], [5] and [7].
inline constexpr double kGaussWeights[4] = {
    0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
    0.381830050505118944950369775488975, 0.417959183673469387755102040816327,
};

template <std::size_t N>
using Values = std::array<double, N>;

template <std::size_t N>
struct IntervalEstimate {
    double lo = 0, hi = 0;
    Values<N> value{};
    Values<N> error{};
};

// K15 and |K15 - G7| of f over [lo, hi]; f maps a double to Values<N>.
template <std::size_t N, class F>
IntervalEstimate<N> GaussKronrod15(const F& f, double lo, double hi) {
    const double centre = 0.5 * (lo + hi);
    const double half = 0.5 * (hi - lo);
    Values<N> kronrod{}, gauss{};
    const Values<N> mid = f(centre);
    for (std::size_t i = 0; i < N; ++i) {
        kronrod[i] = kKronrodWeights[7] * mid[i];
        gauss[i] = kGaussWeights[3] * mid[i];
    }
    for (int j = 0; j < 7; ++j) {
        const double dx = half * kKronrodNodes[j];
        const Values<N> left = f(centre - dx);
        const Values<N> right = f(centre + dx);
        for (std::size_t i = 0; i < N; ++i) {
            const double pair = left[i] + right[i];
            kronrod[i] += kKronrodWeights[j] * pair;
            if (j % 2 == 1) gauss[i] += kGaussWeights[j / 2] * pair;
        }
    }
    IntervalEstimate<N> out;
    out.lo = lo;
    out.hi = hi;
    for (std::size_t i = 0; i < N; ++i) {
        out.value[i] = kronrod[i] * half;
        out.error[i] = std::abs((kronrod[i] - gauss[i]) * half);
    }
    return out;
}

struct Tolerance {
    double relative;   // of each component's integral
    double absolute;   // floor for a component whose integral is near zero
    int maxIntervals;  // subdivision budget
};

// The integral of f over [lo, hi] (lo < hi), each component to
// max(absolute, relative * |integral|) where the budget allows.
template <std::size_t N, class F>
Values<N> IntegrateAdaptive(const F& f, double lo, double hi, const Tolerance& tol) {
    std::vector<IntervalEstimate<N>> parts;
    parts.reserve(static_cast<std::size_t>(tol.maxIntervals));
    parts.push_back(GaussKronrod15<N>(f, lo, hi));
    for (;;) {
        Values<N> total{}, error{};
        for (const auto& p : parts)
            for (std::size_t i = 0; i < N; ++i) {
                total[i] += p.value[i];
                error[i] += p.error[i];
            }
        Values<N> allowed{};
        bool met = true;
        for (std::size_t i = 0; i < N; ++i) {
            allowed[i] = std::max(tol.absolute, tol.relative * std::abs(total[i]));
            if (!(error[i] <= allowed[i])) met = false;
        }
        if (met || static_cast<int>(parts.size()) >= tol.maxIntervals) return total;
        std::size_t worst = 0;
        double worstRatio = -1;
        for (std::size_t k = 0; k < parts.size(); ++k)
            for (std::size_t i = 0; i < N; ++i) {
                const double ratio = parts[k].error[i] / allowed[i];
                if (ratio > worstRatio) {
                    worstRatio = ratio;
                    worst = k;
                }
            }
        const IntervalEstimate<N> split = parts[worst];
        const double middle = 0.5 * (split.lo + split.hi);
        if (!(middle > split.lo && middle < split.hi)) return total;  // no room left
        parts[worst] = GaussKronrod15<N>(f, split.lo, middle);
        parts.push_back(GaussKronrod15<N>(f, middle, split.hi));
    }
}

// The scalar form.
template <class F>
double IntegrateAdaptive(const F& f, double lo, double hi, const Tolerance& tol) {
    const auto vector = [&f](double x) { return Values<1>{f(x)}; };
    return IntegrateAdaptive<1>(vector, lo, hi, tol)[0];
}

// Nodes and weights of the n-point Gauss-Legendre rule on [-1, 1], by Newton's
// method on the Legendre polynomial from Tricomi's initial guesses.
struct GaussLegendreRule {
    std::vector<double> nodes, weights;
};
inline GaussLegendreRule GaussLegendre(int n) {
    GaussLegendreRule rule;
    rule.nodes.resize(static_cast<std::size_t>(n));
    rule.weights.resize(static_cast<std::size_t>(n));
    const double pi = 3.14159265358979323846;
    for (int k = 0; k < (n + 1) / 2; ++k) {
        double x = std::cos(pi * (k + 0.75) / (n + 0.5));
        double derivative = 1;
        for (int iteration = 0; iteration < 100; ++iteration) {
            double p0 = 1, p1 = x;
            for (int j = 2; j <= n; ++j) {
                const double p2 = ((2 * j - 1) * x * p1 - (j - 1) * p0) / j;
                p0 = p1;
                p1 = p2;
            }
            derivative = n * (x * p1 - p0) / (x * x - 1);
            const double step = p1 / derivative;
            x -= step;
            if (std::abs(step) < 1e-16) break;
        }
        const double weight = 2 / ((1 - x * x) * derivative * derivative);
        rule.nodes[static_cast<std::size_t>(k)] = -x;
        rule.nodes[static_cast<std::size_t>(n - 1 - k)] = x;
        rule.weights[static_cast<std::size_t>(k)] = weight;
        rule.weights[static_cast<std::size_t>(n - 1 - k)] = weight;
    }
    if (n % 2 == 1) rule.nodes[static_cast<std::size_t>(n / 2)] = 0;
    return rule;
}

}  // namespace fdravel::transport::quadrature
