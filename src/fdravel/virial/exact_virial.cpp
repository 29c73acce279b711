#include "fdravel/virial/exact_virial.h"

#include <cmath>

#include "fdravel/common/number_text.h"
#include "fdravel/virial/exact_virial_table.h"
#include "fdravel/virial/landmark_search.h"
#include "fdravel/virial/mayer_integrals.h"

namespace fdravel::virial {
namespace {

void CheckTemperature(double T) {
    if (!(T >= kExactLowestTemperature && T <= kExactHighestTemperature)) throw ExactTemperatureOutOfRange(T);
}

}  // namespace

ExactTemperatureOutOfRange::ExactTemperatureOutOfRange(double temperature)
    : Error("T* = " + ShortestText(temperature) + " is outside the range of the exact virial coefficients, " +
            ShortestText(kExactLowestTemperature) + " <= T* <= " + ShortestText(kExactHighestTemperature)),
      T(temperature) {}

ExactSecondVirial ExactB2(Potential potential, double T) {
    CheckTemperature(T);
    const SecondVirialIntegral b = SecondVirialByQuadrature(potential, T);
    return {static_cast<double>(b.B2), static_cast<double>(b.dB2dT)};
}

double ExactB3(Potential potential, double T) {
    CheckTemperature(T);
    for (const ExactVirialTable& table : ExactVirialTables()) {
        if (table.potential == potential) return TabulatedB3(table, T);
    }
    return static_cast<double>(ThirdVirialByQuadrature(potential, T));
}

VirialLandmarks ExactLandmarks(Potential potential) {
    const auto b2 = [&](double T) { return SecondVirialByQuadrature(potential, T); };
    VirialLandmarks landmarks;
    const double lo = kExactLowestTemperature, hi = kExactHighestTemperature;
    landmarks.boyle = LowestZero([&](double T) { return static_cast<double>(b2(T).B2); }, lo, hi);
    landmarks.jouleThomson = LowestZero(
        [&](double T) {
            const SecondVirialIntegral b = b2(T);
            return static_cast<double>(b.B2 - T * b.dB2dT);
        },
        lo, hi);
    landmarks.amagat = LowestZero([&](double T) { return static_cast<double>(b2(T).dB2dT); }, lo, hi);
    return landmarks;
}

}  // namespace fdravel::virial
