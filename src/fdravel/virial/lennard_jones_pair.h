// The two Lennard-Jones pair potentials whose virial coefficients are known
// exactly: the full potential u(r) = 4 (r^-12 - r^-6) and the same potential
// truncated and shifted at r_c = 2.5, u(r) - u(r_c) below r_c and zero beyond,
// in reduced units (r in sigma, u in epsilon).
#pragma once

#include <cmath>

namespace fdravel::virial {

enum class Potential {
    kFull,
    kTruncatedShifted,
};

// The cutoff radius of the truncated and shifted potential.
inline constexpr double kCutoffRadius = 2.5;

// The full potential at r > 0.
inline long double FullPairEnergy(long double r) {
    const long double inverse6 = 1 / (r * r * r * r * r * r);
    return 4 * inverse6 * (inverse6 - 1);
}

// The shift of the truncated potential, u(r_c) of the full one.
inline long double CutoffShift() { return FullPairEnergy(kCutoffRadius); }

// The potential at r > 0: zero beyond the cutoff for the truncated one.
inline long double PairEnergy(Potential potential, long double r) {
    if (potential == Potential::kFull) return FullPairEnergy(r);
    if (r >= kCutoffRadius) return 0;
    return FullPairEnergy(r) - CutoffShift();
}

// The radius inside the potential's minimum where u(r) = energy, for any
// energy above the minimum's depth: the root with r^-6 > 1/2.
inline long double RadiusOnRepulsiveWall(Potential potential, long double energy) {
    const long double full = potential == Potential::kFull ? energy : energy + CutoffShift();
    const long double inverse6 = (1 + std::sqrt(1 + full)) / 2;
    return std::pow(inverse6, -1.0L / 6);
}

}  // namespace fdravel::virial
