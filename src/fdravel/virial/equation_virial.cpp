#include "fdravel/virial/equation_virial.h"

#include <cmath>

#include "fdravel/virial/landmark_search.h"

namespace fdravel::virial {
VirialCoefficients EquationVirial(const eos::Equation& eq, double T) {
    const eos::RhoSeries s = eq.alphaRRho(T, 0.0);
    return {s.c[1], 2 * s.c[2], 3 * s.c[3]};
}

ExactSecondVirial EquationSecondVirial(const eos::Equation& eq, double T) {
    const ad::Jet2<double> a = eq.alphaRJet(T, 0.0);
    return {a.dy, a.dxy};
}

VirialLandmarks EquationLandmarks(const eos::Equation& eq) {
    const double lo = kExactLowestTemperature, hi = kExactHighestTemperature;
    VirialLandmarks landmarks;
    landmarks.boyle = LowestZero([&](double T) { return EquationSecondVirial(eq, T).B2; }, lo, hi);
    landmarks.jouleThomson = LowestZero(
        [&](double T) {
            const ExactSecondVirial b = EquationSecondVirial(eq, T);
            return b.B2 - T * b.dB2dT;
        },
        lo, hi);
    landmarks.amagat = LowestZero([&](double T) { return EquationSecondVirial(eq, T).dB2dT; }, lo, hi);
    return landmarks;
}

Potential PotentialOf(const eos::Equation& eq) {
    return eq.info.potential == models::Potential::kFull ? Potential::kFull : Potential::kTruncatedShifted;
}

}  // namespace fdravel::virial
