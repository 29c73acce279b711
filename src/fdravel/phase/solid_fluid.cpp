#include "fdravel/phase/solid_fluid.h"
#include "fdravel/eos/registry.h"

#include <cmath>
#include <string>

#include "fdravel/common/number_text.h"
#include "fdravel/eos/properties.h"

namespace fdravel::phase {
namespace {

// beta^(-1/4) (c0 + c1 beta + ... + c5 beta^5), beta = 1/T*.
double MastnyDePablo(const std::array<double, 6>& c, double T) {
    const double beta = 1.0 / T;
    double sum = c[5];
    for (int k = 4; k >= 0; --k) sum = sum * beta + c[k];
    return std::pow(T, 0.25) * sum;
}


const eos::Equation& ReferenceEquation() {
    static const eos::Equation* const eq = eos::FindEquation(kMeltingPressureEquation);
    return *eq;
}

}  // namespace

double FreezingDensity(double T) { return MastnyDePablo(kFreezingEq20, T); }

double MeltingDensity(double T) { return MastnyDePablo(kMeltingEq21, T); }

BelowTriplePoint::BelowTriplePoint(double T_)
    : PhaseError("T* = " + ShortestText(T_) + " is below the triple point T_t = " + ShortestText(kTripleTemperature) +
                 ": the solid meets the vapour there, not the liquid (the sublimation line is not modelled)"),
      T(T_) {}

MeltingState Melting(double T) {
    if (!std::isfinite(T)) throw InvalidState("T* = " + ShortestText(T) + " is not finite");
    if (T < kTripleTemperature) throw BelowTriplePoint(T);
    MeltingState s{T, 0, FreezingDensity(T), MeltingDensity(T)};
    s.p = eos::Pressure(ReferenceEquation(), T, s.rhoFluid);
    return s;
}

}  // namespace fdravel::phase
