// The numerical collision integrals against what is known exactly about model
// potentials: the deflection angle of u = r^-2 in closed form, the scaling of
// every inverse-power potential with energy and temperature, and hard spheres
// as the limit of steep repulsion.
#include "fdravel/transport/collision_integrals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "fdravel/transport/pair_potential.h"

namespace fdravel::transport {
namespace {

constexpr double kPi = 3.14159265358979323846;

// For u = r^-2, chi = pi (1 - b / sqrt(b^2 + 1/E)) exactly (Landau and
// Lifshitz, Mechanics, section 18, problem 1).
double InverseSquareDeflection(double energy, double b) { return kPi * (1 - b / std::sqrt(b * b + 1 / energy)); }

TEST(DeflectionAngle, MatchesTheClosedFormOfTheInverseSquarePotential) {
    const PairPotential potential = InversePower(2);
    for (double energy : {1e-3, 0.1, 1.0, 30.0, 1e4})
        for (double b : {0.0, 1e-3, 0.3, 1.0, 3.0, 30.0, 300.0}) {
            const double bScaled = b / std::sqrt(energy);  // the same angles at every energy
            EXPECT_NEAR(DeflectionAngle(potential, energy, bScaled), InverseSquareDeflection(energy, bScaled), 1e-9)
                << "E = " << energy << ", b = " << bScaled;
        }
}

// Q^(l)* E of u = r^-2 is a pure number: 2 int (1 - cos chi) x dx for l = 1,
// 3 int sin^2 chi x dx for l = 2, with chi = pi (1 - x / sqrt(x^2 + 1)).
// Computed here on its own, by Simpson's rule in x = tan(theta), where the
// integrand is smooth and vanishes at both ends.
struct InverseSquareConstants {
    double q1, q2;
};
InverseSquareConstants InverseSquareCrossSectionConstants() {
    const int n = 20000;
    const double h = 0.5 * kPi / n;
    double s1 = 0, s2 = 0;
    for (int i = 1; i < n; ++i) {
        const double theta = i * h;
        const double chi = kPi * (1 - std::sin(theta));
        const double jacobian = std::tan(theta) / (std::cos(theta) * std::cos(theta));  // x dx / dtheta
        const double weight = i % 2 == 1 ? 4 : 2;
        const double halfSine = std::sin(0.5 * chi);  // 1 - cos chi without its cancellation
        s1 += weight * 2 * halfSine * halfSine * jacobian;
        s2 += weight * std::sin(chi) * std::sin(chi) * jacobian;
    }
    return {2 * s1 * h / 3, 3 * s2 * h / 3};
}

TEST(CrossSections, OfTheInverseSquarePotentialMatchAnIndependentQuadrature) {
    const InverseSquareConstants exact = InverseSquareCrossSectionConstants();
    const PairPotential potential = InversePower(2);
    for (double energy : {1e-2, 1.0, 1e3}) {
        const CrossSections q = ReducedCrossSections(potential, energy);
        EXPECT_NEAR(q.q1 * energy / exact.q1, 1, 1e-8) << "E = " << energy;
        EXPECT_NEAR(q.q2 * energy / exact.q2, 1, 1e-8) << "E = " << energy;
    }
}

TEST(CrossSections, OfAnInversePowerPotentialScaleAsEnergyToMinusTwoOverN) {
    // u = r^-n: a collision at energy E is one at energy 1 with lengths
    // scaled by E^(-1/n), so Q* E^(2/n) does not depend on E.
    for (double n : {6.0, 12.0, 48.0}) {
        const PairPotential potential = InversePower(n);
        const CrossSections reference = ReducedCrossSections(potential, 1.0);
        for (double energy : {1e-3, 0.05, 20.0, 5e4}) {
            const CrossSections q = ReducedCrossSections(potential, energy);
            const double scale = std::pow(energy, 2 / n);
            EXPECT_NEAR(q.q1 * scale / reference.q1, 1, 1e-9) << "n = " << n << ", E = " << energy;
            EXPECT_NEAR(q.q2 * scale / reference.q2, 1, 1e-9) << "n = " << n << ", E = " << energy;
        }
    }
}

TEST(CrossSections, ApproachHardSpheresAsTheRepulsionSteepens) {
    // u = r^-n at E = 1 turns at r = 1 head-on: hard spheres of unit diameter
    // as n grows, where Q* = 1 for both l by the reduction. Q* - 1 falls as
    // 1/n (with ln n / n^2 beside it); the extrapolation of n = 768 and 3072
    // to n = infinity must meet the hard spheres' 1 to what the neglected
    // terms leave, a few 1e-5.
    const CrossSections coarse = ReducedCrossSections(InversePower(768), 1.0);
    const CrossSections fine = ReducedCrossSections(InversePower(3072), 1.0);
    EXPECT_NEAR((4 * fine.q1 - coarse.q1) / 3, 1, 5e-5);
    EXPECT_NEAR((4 * fine.q2 - coarse.q2) / 3, 1, 5e-5);
    EXPECT_GT(coarse.q2 - 1, fine.q2 - 1);  // from above, for l = 2 at least
}

TEST(ThermalAverage, OfTheInverseSquarePotentialIsTheCrossSectionOverSPlusOne) {
    // Q* = K / E gives Omega^(l,s)*(T) = K / ((s + 1) T) exactly.
    const InverseSquareConstants exact = InverseSquareCrossSectionConstants();
    SamplingOptions options;
    options.minTemperature = 0.5;
    options.maxTemperature = 5;
    const CrossSectionSamples samples = SampleCrossSections(InversePower(2), options);
    for (double T : {0.5, 1.0, 2.2, 5.0})
        for (int s = 1; s <= 3; ++s) {
            EXPECT_NEAR(ReducedCollisionIntegral(samples, 1, s, T) * (s + 1) * T / exact.q1, 1, 1e-8)
                << "T = " << T << ", s = " << s;
            EXPECT_NEAR(ReducedCollisionIntegral(samples, 2, s, T) * (s + 1) * T / exact.q2, 1, 1e-8)
                << "T = " << T << ", s = " << s;
        }
}

TEST(ThermalAverage, OfTheInverseTwelfthPowerFollowsItsScalingLaws) {
    // Q* = K E^(-1/6) gives Omega^(l,s)* = K T^(-1/6) Gamma(s + 2 - 1/6) / (s + 1)!:
    // Omega T^(1/6) is the same at every T, and Omega^(l,2)* / Omega^(l,1)* = 17/18.
    SamplingOptions options;
    options.minTemperature = 0.3;
    options.maxTemperature = 300;
    const CrossSectionSamples samples = SampleCrossSections(InversePower(12), options);
    for (int l : {1, 2}) {
        const double reference = ReducedCollisionIntegral(samples, l, 1, 1.0);
        for (double T : {0.3, 2.0, 17.0, 300.0}) {
            const double omega1 = ReducedCollisionIntegral(samples, l, 1, T);
            EXPECT_NEAR(omega1 * std::pow(T, 1.0 / 6) / reference, 1, 1e-9) << "l = " << l << ", T = " << T;
            EXPECT_NEAR(ReducedCollisionIntegral(samples, l, 2, T) / omega1, 17.0 / 18, 1e-9) << "l = " << l << ", T = " << T;
        }
    }
}

// u = r^-2 - rc^-2 inside rc, 0 beyond: continuous, its force jumps at rc
// like that of the truncated and shifted Lennard-Jones potential. Inside, the
// motion is that in r^-2 at energy E' = E + rc^-2; with
// beta^2 = (E b^2 + 1) / E', for b < rc,
//   chi = pi - 2 arcsin(b / rc) - 2 (b / beta) sqrt(E / E') arccos(beta / rc).
constexpr double kCut = 2.0;
PairPotential TruncatedShiftedInverseSquare() {
    return {[](double r) { return r < kCut ? 1 / (r * r) - 1 / (kCut * kCut) : 0.0; },
            [](double r) { return r <= kCut ? -2 / (r * r * r) : 0.0; }, kCut};
}
double TruncatedShiftedInverseSquareDeflection(double energy, double b) {
    if (b >= kCut) return 0;
    const double inner = energy + 1 / (kCut * kCut);
    const double beta = std::sqrt((energy * b * b + 1) / inner);
    return kPi - 2 * std::asin(b / kCut) - 2 * (b / beta) * std::sqrt(energy / inner) * std::acos(beta / kCut);
}

TEST(DeflectionAngle, MatchesTheClosedFormOfATruncatedShiftedPotential) {
    const PairPotential potential = TruncatedShiftedInverseSquare();
    for (double energy : {0.01, 0.3, 3.0, 300.0})
        for (double b : {0.0, 0.2, 1.0, 1.7, 1.99, 1.9999, 2.0, 2.5})
            EXPECT_NEAR(DeflectionAngle(potential, energy, b), TruncatedShiftedInverseSquareDeflection(energy, b), 1e-9)
                << "E = " << energy << ", b = " << b;
}

TEST(CrossSections, OfATruncatedShiftedPotentialMatchAnIndependentQuadrature) {
    // Q^(1)* = 2 int (1 - cos chi) b db and Q^(2)* = 3 int sin^2 chi b db
    // over b < rc, by Simpson's rule in s with b = rc (1 - s^2), which takes
    // the square-root behaviour of chi at b = rc.
    const PairPotential potential = TruncatedShiftedInverseSquare();
    for (double energy : {0.01, 0.3, 3.0, 300.0}) {
        const int n = 20000;
        const double h = 1.0 / n;
        double s1 = 0, s2 = 0;
        for (int i = 1; i < n; ++i) {
            const double s = i * h;
            const double b = kCut * (1 - s * s);
            const double chi = TruncatedShiftedInverseSquareDeflection(energy, b);
            const double weight = (i % 2 == 1 ? 4 : 2) * b * 2 * kCut * s;  // b db/ds
            const double halfSine = std::sin(0.5 * chi);
            s1 += weight * 2 * halfSine * halfSine;
            s2 += weight * std::sin(chi) * std::sin(chi);
        }
        const CrossSections q = ReducedCrossSections(potential, energy);
        EXPECT_NEAR(q.q1 / (2 * s1 * h / 3), 1, 1e-8) << "E = " << energy;
        EXPECT_NEAR(q.q2 / (3 * s2 * h / 3), 1, 1e-8) << "E = " << energy;
    }
}

TEST(CrossSections, OfTheTruncatedPotentialBelowItsCutoffBarrierDoNotDependOnTheCutoffBeingDeclared) {
    // Below u + r u'/2 at rc (0.0487 for the truncated Lennard-Jones
    // potential) the attraction just inside the cut-off holds particles out
    // at b = rc itself. With the cut-off declared, the free flight beyond it
    // is taken in closed form and the cut-off handled as the barrier; the same
    // function without it is integrated out to infinity and its barrier found
    // where u + r u'/2 falls to E, at rc. Both must agree.
    const PairPotential declared = TruncatedShiftedLennardJones(2.5);
    const PairPotential undeclared{declared.energy, declared.derivative};
    ASSERT_NEAR(Thresholds(declared).cutoffBarrierEnergy, 0.0487, 1e-4);
    for (double energy : {1e-4, 0.003, 0.02, 0.045}) {
        const CrossSections a = ReducedCrossSections(declared, energy), b = ReducedCrossSections(undeclared, energy);
        EXPECT_NEAR(b.q1 / a.q1, 1, 1e-9) << "E = " << energy;
        EXPECT_NEAR(b.q2 / a.q2, 1, 1e-9) << "E = " << energy;
    }
}

TEST(CollisionIntegrals, RefuseWhatTheyCannotCompute) {
    const PairPotential lj = FullLennardJones();
    EXPECT_THROW(DeflectionAngle(lj, 0.0, 1.0), std::invalid_argument);
    EXPECT_THROW(DeflectionAngle(lj, 1.0, -1.0), std::invalid_argument);
    EXPECT_THROW(DeflectionAngle(lj, std::nan(""), 1.0), std::invalid_argument);
    EXPECT_THROW(ReducedCrossSections(lj, -1.0), std::invalid_argument);
    EXPECT_THROW(ReducedCrossSections(lj, INFINITY), std::invalid_argument);
    EXPECT_THROW(TruncatedShiftedLennardJones(0.9), std::invalid_argument);
    EXPECT_THROW(InversePower(1.5), std::invalid_argument);
    // Two barriers: u = r^-12 with two wells.
    const PairPotential twoWells{[](double r) { return std::pow(r, -12) - 0.5 * std::exp(-20 * (r - 1.5) * (r - 1.5)) -
                                                       0.5 * std::exp(-20 * (r - 3) * (r - 3)); },
                                 [](double r) { return -12 * std::pow(r, -13) + 20 * (r - 1.5) * std::exp(-20 * (r - 1.5) * (r - 1.5)) +
                                                       20 * (r - 3) * std::exp(-20 * (r - 3) * (r - 3)); }};
    EXPECT_THROW(ReducedCrossSections(twoWells, 1.0), std::invalid_argument);
    CrossSectionSamples samples;
    samples.minTemperature = 1;
    samples.maxTemperature = 2;
    EXPECT_THROW(ReducedCollisionIntegral(samples, 1, 1, 3.0), std::out_of_range);
    EXPECT_THROW(ReducedCollisionIntegral(samples, 3, 1, 1.5), std::invalid_argument);
    EXPECT_THROW(ReducedCollisionIntegral(samples, 1, 0, 1.5), std::invalid_argument);
}

}  // namespace
}  // namespace fdravel::transport
