#include "fdravel/virial/mayer_integrals.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "fdravel/virial/adaptive_quadrature.h"

namespace fdravel::virial {
namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// Inside the radius where u/T* reaches this, f = -1 to within e^-46 (1e-20).
constexpr long double kHardCoreExponent = 46;
// Beyond this radius the full potential's integrals are summed as series.
constexpr long double kTailRadius = 5;

// The Mayer function of one potential at one temperature, and the radii
// where its shape changes: on the repulsive wall (u/T* = 46, 20, 8, 3, 1),
// where u = 0, at the minimum, and beyond it up to the cutoff or the tail.
struct MayerFunction {
    Potential potential;
    long double T;
    long double hardCore;  // f = -1 inside
    long double end;       // f = 0 beyond (truncated) or the tail begins (full)
    std::vector<long double> features;

    MayerFunction(Potential p, long double temperature) : potential(p), T(temperature) {
        hardCore = RadiusOnRepulsiveWall(p, kHardCoreExponent * T);
        end = p == Potential::kFull ? kTailRadius : static_cast<long double>(kCutoffRadius);
        for (long double exponent : {20.0L, 8.0L, 3.0L, 1.0L}) features.push_back(RadiusOnRepulsiveWall(p, exponent * T));
        features.push_back(RadiusOnRepulsiveWall(p, 0));
        features.push_back(std::pow(2.0L, 1.0L / 6));
        if (p == Potential::kTruncatedShifted) features.push_back(kCutoffRadius);
        features.push_back(hardCore);
        features.push_back(end);
        std::erase_if(features, [&](long double r) { return r < hardCore || r > end; });
        std::sort(features.begin(), features.end());
        features.erase(std::unique(features.begin(), features.end()), features.end());
    }

    long double operator()(long double r) const {
        if (r <= hardCore) return -1;
        if (potential == Potential::kTruncatedShifted && r >= kCutoffRadius) return 0;
        return std::expm1(-PairEnergy(potential, r) / T);
    }

    // d f / d T*.
    long double TemperatureDerivative(long double r) const {
        if (r <= hardCore) return 0;
        if (potential == Potential::kTruncatedShifted && r >= kCutoffRadius) return 0;
        const long double u = PairEnergy(potential, r);
        return u / (T * T) * std::exp(-u / T);
    }
};

struct TailSum {
    long double value;
    long double dT;  // its T*-derivative
};

// int_x^inf t^q f(t) dt of the full potential and its T*-derivative, for
// x >= kTailRadius and q < 5. With f = sum_k (-u/T)^k / k! and
// (-u/T)^k = (4/T)^k r^-6k sum_m C(k,m) (-r^-6)^m, each term integrates to
// x^(q+1-6n) / (6n-q-1), n = k + m.
TailSum PowerTail(int q, long double x, long double T) {
    const long double w = 1 / std::pow(x, 6.0L);
    const long double z = 4 * w / T;
    long double value = 0, derivative = 0;
    long double zPowerOverFactorial = 1;  // z^k / k!
    for (int k = 1; k <= 60; ++k) {
        zPowerOverFactorial *= z / k;
        long double inner = 0, binomial = 1, wPower = 1;
        for (int m = 0; m <= k; ++m) {
            const int n = k + m;
            inner += binomial * wPower / (6 * n - q - 1);
            binomial = binomial * (k - m) / (m + 1);
            wPower *= -w;
        }
        const long double term = zPowerOverFactorial * inner;
        value += term;
        derivative += -k / T * term;
        if (std::fabs(term) <= 1e-24L * std::fabs(value)) break;
    }
    const long double scale = std::pow(x, static_cast<long double>(q + 1));
    return {value * scale, derivative * scale};
}

// G(x) = int_0^x t f(t) dt: -x^2/2 inside the hard core, a piecewise
// Chebyshev expansion up to the end of the Mayer function's features, and
// beyond it G(inf) minus the analytic tail (full potential) or the constant
// G(r_c) (truncated potential).
class IntegratedMayer {
public:
    explicit IntegratedMayer(const MayerFunction& f) : f_(f) {
        breaks_.push_back(f.hardCore);
        startValue_.push_back(-f.hardCore * f.hardCore / 2);
        for (std::size_t i = 0; i + 1 < f.features.size(); ++i) Build(f.features[i], f.features[i + 1], 0);
        endValue_ = startValue_.back();
        startValue_.pop_back();
        if (f.potential == Potential::kFull) infinity_ = endValue_ + PowerTail(1, f.end, f.T).value;
    }

    long double operator()(long double x) const {
        if (x <= f_.hardCore) return -x * x / 2;
        if (x >= f_.end) {
            if (f_.potential == Potential::kTruncatedShifted) return endValue_;
            return infinity_ - PowerTail(1, x, f_.T).value;
        }
        const std::size_t piece =
            std::min<std::size_t>(std::upper_bound(breaks_.begin(), breaks_.end(), x) - breaks_.begin(), pieces()) - 1;
        const long double a = breaks_[piece], b = breaks_[piece + 1];
        const long double xi = (2 * x - a - b) / (b - a);
        const long double* c = &coefficients_[piece * kTerms];
        // Clenshaw's sum of sum_k c_k T_k(xi).
        long double b1 = 0, b2 = 0;
        for (int k = kTerms - 1; k >= 1; --k) {
            const long double b0 = 2 * xi * b1 - b2 + c[k];
            b2 = b1;
            b1 = b0;
        }
        return startValue_[piece] + xi * b1 - b2 + c[0];
    }

    // G(x1) - G(x2), without the cancellation of G(inf) when both lie in the
    // full potential's tail.
    long double Difference(long double x1, long double x2) const {
        if (f_.potential == Potential::kFull && x1 >= f_.end && x2 >= f_.end) {
            return PowerTail(1, x2, f_.T).value - PowerTail(1, x1, f_.T).value;
        }
        return (*this)(x1) - (*this)(x2);
    }

private:
    static constexpr int kSamples = 32;        // Chebyshev points per piece
    static constexpr int kTerms = kSamples + 1;  // terms of the integrated series

    std::size_t pieces() const { return breaks_.size() - 1; }

    // Expands t f(t) on [a, b], halving until the last three coefficients fall
    // below 1e-17 of the samples' size; appends the integrated series, whose
    // value at a is zero, and G at b.
    void Build(long double a, long double b, int depth) {
        std::array<long double, kSamples> sample{};
        long double size = 1;
        for (int k = 0; k < kSamples; ++k) {
            const long double xi = std::cos(kPi * (k + 0.5L) / kSamples);
            const long double t = (a + b) / 2 + (b - a) / 2 * xi;
            sample[k] = t * f_(t);
            size = std::max(size, std::fabs(sample[k]));
        }
        std::array<long double, kSamples + 2> c{};
        for (int j = 0; j < kSamples; ++j) {
            long double sum = 0;
            for (int k = 0; k < kSamples; ++k) sum += sample[k] * std::cos(kPi * j * (k + 0.5L) / kSamples);
            c[j] = 2 * sum / kSamples;
        }
        c[0] /= 2;
        const long double last = std::fabs(c[kSamples - 1]) + std::fabs(c[kSamples - 2]) + std::fabs(c[kSamples - 3]);
        if (last > 1e-17L * size && depth < 24) {
            Build(a, (a + b) / 2, depth + 1);
            Build((a + b) / 2, b, depth + 1);
            return;
        }
        // int T_0 = T_1, int T_1 = T_2 / 4, int T_j = T_{j+1}/(2(j+1)) - T_{j-1}/(2(j-1)),
        // on xi in [-1, 1]; dt = (b - a)/2 dxi.
        std::array<long double, kTerms> integral{};
        const long double half = (b - a) / 2;
        integral[1] = (c[0] - c[2] / 2) * half;
        for (int k = 2; k < kTerms; ++k) integral[k] = (c[k - 1] - c[k + 1]) / (2 * k) * half;
        long double atStart = 0;  // the series at xi = -1
        for (int k = 1; k < kTerms; ++k) atStart += (k % 2 == 0 ? 1 : -1) * integral[k];
        integral[0] = -atStart;
        long double atEnd = 0;  // at xi = 1
        for (int k = 0; k < kTerms; ++k) atEnd += integral[k];
        coefficients_.insert(coefficients_.end(), integral.begin(), integral.end());
        breaks_.push_back(b);
        startValue_.push_back(startValue_.back() + atEnd);
    }

    const MayerFunction& f_;
    std::vector<long double> breaks_;
    std::vector<long double> startValue_;  // G at each piece's start
    std::vector<long double> coefficients_;
    long double endValue_ = 0;
    long double infinity_ = 0;
};

// Sorted break points in [lo, hi]: the ends, the given points inside, and
// none closer to the previous one than 1e-15 of hi.
std::vector<long double> SortedBreaks(std::vector<long double> points, long double lo, long double hi) {
    std::erase_if(points, [&](long double x) { return !(x > lo && x < hi); });
    points.push_back(lo);
    points.push_back(hi);
    std::sort(points.begin(), points.end());
    std::vector<long double> distinct;
    for (long double x : points) {
        if (distinct.empty() || x - distinct.back() > 1e-15L * hi) distinct.push_back(x);
    }
    distinct.back() = hi;
    return distinct;
}

// Where the product of two Mayer functions changes shape: each feature
// radius p as x = shift + p and x = shift - p (whichever is asked), and for
// the full potential's long range x = shift +- 5 * 2^k, k >= 1, within reach.
std::vector<long double> ShiftedFeatures(const MayerFunction& f, long double shift, int sign, long double reach) {
    std::vector<long double> points;
    for (long double p : f.features) points.push_back(shift + sign * p);
    if (f.potential == Potential::kFull) {
        for (long double d = 2 * f.end; d < reach; d *= 2) points.push_back(shift + sign * d);
    }
    return points;
}

}  // namespace

SecondVirialIntegral SecondVirialByQuadrature(Potential potential, long double T, long double relTol) {
    const MayerFunction f(potential, T);
    const auto value = [&](long double r) { return f(r) * r * r; };
    const auto derivative = [&](long double r) { return f.TemperatureDerivative(r) * r * r; };
    long double integral = -f.hardCore * f.hardCore * f.hardCore / 3 + IntegrateAdaptively(value, f.features, relTol);
    long double derivativeIntegral = IntegrateAdaptively(derivative, f.features, relTol);
    if (potential == Potential::kFull) {
        const TailSum tail = PowerTail(2, f.end, T);
        integral += tail.value;
        derivativeIntegral += tail.dT;
    }
    return {-2 * kPi * integral, -2 * kPi * derivativeIntegral};
}

// B3 = -(8 pi^2 / 3) int int h(r) h(s) [G(r + s) - G(|r - s|)] dr ds with
// h(r) = r f(r), taken along the lines of constant r + s = a and of constant
// |r - s| = b, where the G factor is constant:
//
//   B3 = -(8 pi^2 / 3) [int_0^inf G(a) K+(a) da - 2 int_0^inf G(b) K-(b) db],
//   K+(a) = int_0^a h(r) h(a - r) dr,   K-(b) = int_0^inf h(s) h(s + b) ds.
//
// Both integrals converge (K+ and K- fall as a^-5); their long-range parts
// cancel to leading order, which costs here only a few of the many digits
// long double carries.
long double ThirdVirialByQuadrature(Potential potential, long double T, long double relTol) {
    const MayerFunction f(potential, T);
    const IntegratedMayer G(f);
    const bool full = potential == Potential::kFull;
    const long double innerTol = relTol / 10;
    const auto h = [&](long double r) { return r * f(r); };

    // K+(a), twice the integral over r up to a/2 (the integrand is symmetric).
    const auto kPlus = [&](long double a) {
        if (!full && a >= 2 * f.end) return 0.0L;
        const auto product = [&](long double r) { return h(r) * h(a - r); };
        std::vector<long double> points = ShiftedFeatures(f, 0, 1, a / 2);
        for (long double p : ShiftedFeatures(f, a, -1, a / 2)) points.push_back(p);
        if (!full) points.push_back(a - f.end);  // the other factor is zero before it
        const long double lo = full ? 0.0L : std::max(0.0L, a - f.end);
        if (lo >= a / 2) return 0.0L;
        return 2 * IntegrateAdaptively(product, SortedBreaks(points, lo, a / 2), innerTol);
    };
    // K-(b).
    const auto kMinus = [&](long double b) {
        const auto product = [&](long double s) { return h(s) * h(s + b); };
        std::vector<long double> points = ShiftedFeatures(f, 0, 1, 0);
        for (long double p : ShiftedFeatures(f, -b, 1, 0)) points.push_back(p);
        const long double hi = full ? f.end : f.end - b;
        if (hi <= 0) return 0.0L;
        long double sum = IntegrateAdaptively(product, SortedBreaks(points, 0, hi), innerTol);
        if (full) {
            // s = end / x over x in (0, 1].
            const auto mapped = [&](long double x) { return product(f.end / x) * f.end / (x * x); };
            const std::array<long double, 5> unit = {0, 0.125L, 0.25L, 0.5L, 1};
            sum += IntegrateAdaptively(mapped, unit, innerTol);
        }
        return sum;
    };
    const auto plus = [&](long double a) { return G(a) * kPlus(a); };
    const auto minus = [&](long double b) { return G(b) * kMinus(b); };

    std::vector<long double> points = f.features;
    for (long double p : f.features) points.push_back(2 * p);
    const long double plusEnd = full ? f.end : 2 * f.end;
    long double integral = IntegrateAdaptively(plus, SortedBreaks(points, 0, plusEnd), relTol) -
                           2 * IntegrateAdaptively(minus, SortedBreaks(points, 0, f.end), relTol);
    if (full) {
        // a = end / x over x in (0, 1].
        const std::array<long double, 5> unit = {0, 0.125L, 0.25L, 0.5L, 1};
        const auto mappedPlus = [&](long double x) { return plus(f.end / x) * f.end / (x * x); };
        const auto mappedMinus = [&](long double x) { return minus(f.end / x) * f.end / (x * x); };
        integral += IntegrateAdaptively(mappedPlus, unit, relTol) - 2 * IntegrateAdaptively(mappedMinus, unit, relTol);
    }
    return -8 * kPi * kPi / 3 * integral;
}

}  // namespace fdravel::virial
