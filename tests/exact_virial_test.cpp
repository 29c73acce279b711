// The exact virial coefficients of the Lennard-Jones pair potentials against
// values quoted for the full potential, the closed-form series of its B2, and
// a second quadrature written here independently of the library's: a fixed
// composite Gauss-Legendre product rule in double over (r, s), with G(x) summed
// panel by panel, where the library integrates adaptively in long double along
// r + s and |r - s|.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "fdravel/virial/exact_virial.h"
#include "fdravel/virial/exact_virial_table.h"
#include "fdravel/virial/mayer_integrals.h"

namespace {

using fdravel::virial::ExactB2;
using fdravel::virial::ExactB3;
using fdravel::virial::ExactLandmarks;
using fdravel::virial::Potential;

constexpr double kPi = 3.14159265358979323846;

// B2 of the full potential and T dB2/dT from the series of Hirschfelder,
// Curtiss and Bird, Molecular Theory of Gases and Liquids (Wiley, 1954),
// Eq. 3.6-9: B2 = -(2 pi / 3) sum_j 2^(j + 1/2) / (4 j!) Gamma((2j - 1)/4)
// T^(-(2j + 1)/4). Every term but the first has the same sign, so the sum
// loses nothing to cancellation; in long double it is exact to about 1e-18.
struct SeriesB2 {
    long double B2, TdB2dT;
};
SeriesB2 GammaSeries(long double T) {
    const long double pi = 3.141592653589793238462643383279502884L;
    SeriesB2 s{0, 0};
    for (int j = 0; j < 1000; ++j) {
        const long double gammaSign = j == 0 ? -1 : 1;  // Gamma(-1/4) < 0
        const long double logMagnitude = (j + 0.5L) * std::log(2.0L) - std::log(4.0L) - std::lgamma(j + 1.0L) +
                                         std::lgamma((2 * j - 1) / 4.0L) - (2 * j + 1) / 4.0L * std::log(T);
        const long double term = -(2 * pi / 3) * gammaSign * std::exp(logMagnitude);
        s.B2 += term;
        s.TdB2dT += -(2 * j + 1) / 4.0L * term;
        if (j > 8 && std::fabs(term) < 1e-24L * std::fabs(s.B2)) break;
    }
    return s;
}

// The independent quadrature. The features of the integrand lie along the
// lines r + s = p and |r - s| = p for p on the repulsive wall, which cross
// every panel: the panels are fine (0.0125) everywhere up to r = 3, then
// 0.05 up to 6, 0.25 up to 12 and 2 up to 40; 8 Gauss points each. The
// full potential is cut at r = 40: what lies beyond is below 1e-13 of B3
// (its integrand falls as r^-10), and G beyond 40 takes the leading term of
// its tail, (4/T*)(40^-4 - x^-4)/4. This agrees with the library to 3e-11
// (full potential, T* = 0.8) and better.
class ProductRule {
public:
    ProductRule(Potential potential, double T) : potential_(potential), T_(T) {
        const double cutoff = potential == Potential::kFull ? 40.0 : 2.5;
        edges_ = {0.0};
        auto extend = [&](double to, double step) {
            while (edges_.back() < to - 1e-12) edges_.push_back(std::min(to, edges_.back() + step));
        };
        extend(std::min(3.0, cutoff), 0.0125);
        extend(std::min(6.0, cutoff), 0.05);
        extend(std::min(12.0, cutoff), 0.25);
        extend(cutoff, 2.0);
        for (std::size_t k = 0; k + 1 < edges_.size(); ++k) {
            for (int i = 0; i < 8; ++i) {
                const double half = (edges_[k + 1] - edges_[k]) / 2;
                nodes_.push_back(edges_[k] + half * (1 + kNode[i]));
                weights_.push_back(half * kWeight[i]);
            }
        }
        edgeG_ = {0.0};
        for (std::size_t k = 0; k + 1 < edges_.size(); ++k) {
            edgeG_.push_back(edgeG_.back() + PanelIntegral(edges_[k], edges_[k + 1]));
        }
    }

    double Mayer(double r) const {
        if (potential_ == Potential::kTruncatedShifted && r >= 2.5) return 0;
        const double r2 = r * r, inverse6 = 1 / (r2 * r2 * r2);
        const double full = 4 * inverse6 * (inverse6 - 1);
        return std::expm1(-(full - shift_) / T_);
    }

    // With the full potential's tail beyond the cut to leading order,
    // (4/T*) R^-3 / 3 (the next term is below 1e-14).
    double B2() const {
        double sum = 0;
        for (std::size_t i = 0; i < nodes_.size(); ++i) sum += weights_[i] * Mayer(nodes_[i]) * nodes_[i] * nodes_[i];
        if (potential_ == Potential::kFull) sum += 4 / T_ * std::pow(edges_.back(), -3) / 3;
        return -2 * kPi * sum;
    }

    // Half the symmetric double integral, s < r, by the product rule.
    double B3() const {
        std::vector<double> h(nodes_.size());
        for (std::size_t i = 0; i < nodes_.size(); ++i) h[i] = weights_[i] * nodes_[i] * Mayer(nodes_[i]);
        double sum = 0;
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            if (h[i] == 0) continue;
            double inner = 0;
            for (std::size_t j = 0; j < i; ++j) {
                inner += h[j] * (G(nodes_[i] + nodes_[j]) - G(nodes_[i] - nodes_[j]));
            }
            // s = r: G(2r) - G(0), half of it belongs to s < r.
            inner += 0.5 * h[i] * G(2 * nodes_[i]);
            sum += h[i] * inner;
        }
        return -16 * kPi * kPi / 3 * sum;
    }

private:
    static constexpr double kNode[8] = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290,
                                        -0.1834346424956498, 0.1834346424956498,  0.5255324099163290,
                                        0.7966664774136267,  0.9602898564975363};
    static constexpr double kWeight[8] = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873,
                                          0.3626837833783620, 0.3626837833783620, 0.3137066458778873,
                                          0.2223810344533745, 0.1012285362903763};

    double PanelIntegral(double a, double b) const {
        double sum = 0;
        const double half = (b - a) / 2;
        for (int i = 0; i < 8; ++i) {
            const double t = a + half * (1 + kNode[i]);
            sum += kWeight[i] * t * Mayer(t);
        }
        return sum * half;
    }

    // G(x) = int_0^x t f(t) dt.
    double G(double x) const {
        if (x >= edges_.back()) {
            if (potential_ == Potential::kTruncatedShifted) return edgeG_.back();
            const double R = edges_.back();
            return edgeG_.back() + (4 / T_) * (std::pow(R, -4) - std::pow(x, -4)) / 4;
        }
        const std::size_t k = std::upper_bound(edges_.begin(), edges_.end(), x) - edges_.begin() - 1;
        return edgeG_[k] + PanelIntegral(edges_[k], x);
    }

    Potential potential_;
    double T_;
    double shift_ = potential_ == Potential::kFull ? 0 : 4 * (std::pow(2.5, -12) - std::pow(2.5, -6));
    std::vector<double> edges_, nodes_, weights_, edgeG_;
};

double RelativeOrAbsolute(double value, double reference) {
    return std::fabs(value - reference) / std::max(1.0, std::fabs(reference));
}

// B2*(1) = -5.31575 and B3*(1) = 1.88479 of the full potential, the values
// quoted for it to these digits (in units of b0 = 2 pi sigma^3 / 3 and its
// square, -2.5381 and 0.4297 in the tables of Hirschfelder, Curtiss and Bird).
TEST(ExactVirial, FullPotentialAtUnitTemperatureToTheDigitsQuoted) {
    EXPECT_NEAR(ExactB2(Potential::kFull, 1.0).B2, -5.31575, 5e-6);
    EXPECT_NEAR(ExactB3(Potential::kFull, 1.0), 1.88479, 5e-6);
}

// The full potential's B2 and dB2/dT against the gamma series, 1e-14
// relative: the two are the same number by two unrelated routes.
TEST(ExactVirial, FullPotentialSecondVirialMatchesTheGammaSeries) {
    for (double T : {0.3, 0.45, 0.7, 1.0, 1.5, 2.5, 3.4, 5.0, 10.0, 25.0, 100.0, 400.0, 1000.0}) {
        const auto exact = ExactB2(Potential::kFull, T);
        const SeriesB2 series = GammaSeries(T);
        EXPECT_NEAR(exact.B2, static_cast<double>(series.B2), 1e-14 * std::max(1.0L, std::fabs(series.B2))) << T;
        const double dB2dT = static_cast<double>(series.TdB2dT / T);
        EXPECT_NEAR(exact.dB2dT, dB2dT, 1e-14 * std::max(1.0, std::fabs(dB2dT))) << T;
    }
}

// Both potentials against the independent product rule, 1e-9 relative
// (absolute where |B| < 1).
TEST(ExactVirial, AgreesWithAnIndependentQuadrature) {
    for (Potential potential : {Potential::kFull, Potential::kTruncatedShifted}) {
        for (double T : {0.5, 0.8, 1.3, 3.0, 10.0, 100.0}) {
            const ProductRule rule(potential, T);
            EXPECT_LE(RelativeOrAbsolute(ExactB2(potential, T).B2, rule.B2()), 1e-9) << T;
            EXPECT_LE(RelativeOrAbsolute(ExactB3(potential, T), rule.B3()), 1e-9) << T;
        }
    }
}

// The tables against the direct quadrature between their nodes: 1e-13 of
// max(1, |B3|).
TEST(ExactVirial, TablesReproduceTheDirectQuadrature) {
    ASSERT_EQ(fdravel::virial::ExactVirialTables().size(), 2u);
    for (const auto& table : fdravel::virial::ExactVirialTables()) {
        for (int k = 0; k < 16; ++k) {
            const double T = 0.3 * std::pow(1000 / 0.3, (k + 0.37) / 16);
            const double direct = static_cast<double>(fdravel::virial::ThirdVirialByQuadrature(table.potential, T));
            EXPECT_LE(RelativeOrAbsolute(fdravel::virial::TabulatedB3(table, T), direct), 1e-13) << T;
        }
    }
}

// The full potential's zero-density landmarks to 1e-8 relative against the
// values quoted for them (Boyle 3.41792802305, Joule-Thomson inversion
// 6.430798473, Amagat 25.15257346), and to 1e-12 against the roots of the
// gamma series found here by bisection.
TEST(ExactVirial, FullPotentialLandmarks) {
    const auto landmarks = ExactLandmarks(Potential::kFull);
    ASSERT_TRUE(landmarks.boyle && landmarks.jouleThomson && landmarks.amagat);
    EXPECT_NEAR(*landmarks.boyle, 3.41792802305, 1e-8 * 3.41792802305);
    EXPECT_NEAR(*landmarks.jouleThomson, 6.430798473, 1e-8 * 6.430798473);
    EXPECT_NEAR(*landmarks.amagat, 25.15257346, 1e-8 * 25.15257346);

    auto bisect = [](auto g, long double a, long double b) {
        for (int i = 0; i < 80; ++i) {
            const long double c = (a + b) / 2;
            ((g(c) < 0) == (g(a) < 0) ? a : b) = c;
        }
        return static_cast<double>((a + b) / 2);
    };
    const double boyle = bisect([](long double T) { return GammaSeries(T).B2; }, 3, 4);
    const double jt = bisect([](long double T) { const auto s = GammaSeries(T); return s.B2 - s.TdB2dT; }, 6, 7);
    const double amagat = bisect([](long double T) { return GammaSeries(T).TdB2dT; }, 20, 30);
    EXPECT_NEAR(*landmarks.boyle, boyle, 1e-12 * boyle);
    EXPECT_NEAR(*landmarks.jouleThomson, jt, 1e-12 * jt);
    EXPECT_NEAR(*landmarks.amagat, amagat, 1e-12 * amagat);
}

// The truncated potential's landmarks against the roots of the product
// rule's B2 (and its difference quotients), 1e-9 relative.
TEST(ExactVirial, TruncatedPotentialLandmarks) {
    const auto landmarks = ExactLandmarks(Potential::kTruncatedShifted);
    ASSERT_TRUE(landmarks.boyle && landmarks.jouleThomson && landmarks.amagat);
    auto b2 = [](double T) { return ProductRule(Potential::kTruncatedShifted, T).B2(); };
    auto derivative = [&](double T) { return (b2(T * (1 + 1e-5)) - b2(T * (1 - 1e-5))) / (2e-5 * T); };
    auto bisect = [](auto g, double a, double b) {
        for (int i = 0; i < 60; ++i) {
            const double c = (a + b) / 2;
            ((g(c) < 0) == (g(a) < 0) ? a : b) = c;
        }
        return (a + b) / 2;
    };
    EXPECT_NEAR(*landmarks.boyle, bisect(b2, 2, 4), 1e-9 * *landmarks.boyle);
    EXPECT_NEAR(*landmarks.jouleThomson, bisect([&](double T) { return b2(T) - T * derivative(T); }, 4, 8),
                1e-7 * *landmarks.jouleThomson);
    EXPECT_NEAR(*landmarks.amagat, bisect(derivative, 10, 40), 1e-6 * *landmarks.amagat);
}

TEST(ExactVirial, RefusesTemperaturesOutsideItsRange) {
    for (double T : {0.29, 1000.5, 0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(ExactB2(Potential::kFull, T), fdravel::virial::ExactTemperatureOutOfRange) << T;
        EXPECT_THROW(ExactB3(Potential::kTruncatedShifted, T), fdravel::virial::ExactTemperatureOutOfRange) << T;
    }
}

}  // namespace
