#include "fdravel/transport/entropy_scaling.h"

#include <cmath>

#include "fdravel/common/fluid_state_checks.h"
#include "fdravel/common/number_text.h"
#include "fdravel/eos/properties.h"
#include "fdravel/transport/dilute_gas.h"
#include "fdravel/transport/near_critical.h"

namespace fdravel::transport {
namespace {

// T*^-p for the exponents the fits use, without a general power where a
// root or a quotient gives it.
double InversePower(double T, double p) {
    if (p == 0.5) return 1 / std::sqrt(T);
    if (p == 1) return 1 / T;
    if (p == 2) return 1 / (T * T);
    if (p == 3) return 1 / (T * T * T);
    return std::pow(T, -p);
}

double Exponent(const EntropyScalingTerms& terms, double s, double T) {
    // Horner in s for each sum; every sum starts at s^1.
    double constantPart = 0;
    for (auto it = terms.a.rbegin(); it != terms.a.rend(); ++it) constantPart = (constantPart + *it) * s;
    double g = constantPart;
    for (std::size_t j = 0; j < terms.exponents.size(); ++j) {
        double part = 0;
        for (auto it = terms.c[j].rbegin(); it != terms.c[j].rend(); ++it) part = (part + *it) * s;
        g += InversePower(T, terms.exponents[j]) * part;
    }
    return g;
}

// Far outside every range the exponent can overflow or underflow: no value
// then, rather than infinity or zero.
std::optional<double> PositiveOrAbsent(double x) {
    if (std::isfinite(x) && x > 0) return x;
    return std::nullopt;
}

}  // namespace

const EntropyScalingCoefficients& EntropyScalingCoefficientsOf(models::Potential potential) {
    switch (potential) {
        case models::Potential::kFull:
            return kFullPotentialEntropyScaling;
        case models::Potential::kTruncatedShifted2_5:
            return kTruncatedShiftedEntropyScaling;
    }
    return kFullPotentialEntropyScaling;  // unreachable: every enumerator is handled
}

EntropyScalingState EntropyScalingStateOf(const eos::Equation& eq, double T, double rho) {
    // s_r as ComputeProperties forms it, from alpha_r and its T*-derivative.
    const ad::Jet2<double> a = eq.alphaRJet(T, rho);
    const double a_r = eos::RequireFiniteResult(a.v, eq, "α_r", T, rho);
    const double u_r = -T * T * a.dx;
    const double s_r = u_r / T - a_r;
    // B2 = d alpha_r / d rho* and dB2/dT* = d2 alpha_r / dT* drho* at rho* = 0.
    const ad::Jet2<double> zero = eq.alphaRJet(T, 0);
    return {-s_r, zero.dy + T * zero.dxy};
}

TransportProperties EntropyScalingTransport(models::Potential potential, double T, double rho,
                                            const EntropyScalingState& state) {
    const EntropyScalingCoefficients& c = EntropyScalingCoefficientsOf(potential);
    TransportProperties out;
    out.nearCritical = NearCritical(potential, T, rho);

    DiluteGasTransport gas{};
    try {
        gas = DiluteGas(potential, T);
    } catch (const InputError&) {
        return out;  // no dilute gas at this temperature: no values
    }
    double bridge = 1;  // (rho b / s)^(2/3), 1 in the dilute limit
    if (rho > 0) {
        if (!(state.s > 0 && state.b > 0)) return out;  // no entropy to scale by
        const double root = std::cbrt(rho * state.b / state.s);
        bridge = root * root;
    }
    const double s = rho > 0 ? state.s : 0.0;
    const auto property = [&](double dilute, const EntropyScalingTerms& terms) {
        return PositiveOrAbsent(dilute * bridge * std::exp(Exponent(terms, s, T)));
    };
    out.eta = property(gas.viscosity, c.eta);
    out.lambda = property(gas.thermalConductivity, c.lambda);
    out.rhoD = property(gas.densitySelfDiffusion, c.rhoD);
    if (out.rhoD && rho > 0) out.D = PositiveOrAbsent(*out.rhoD / rho);
    out.inRange = T >= c.Tmin && T <= c.Tmax && s <= c.sMax;
    return out;
}

TransportProperties EntropyScalingTransport(const eos::Equation& eq, double T, double rho) {
    RequireFluidState(T, ShortestText(T), rho, ShortestText(rho));
    return EntropyScalingTransport(eq.info.potential, T, rho, EntropyScalingStateOf(eq, T, rho));
}

}  // namespace fdravel::transport
