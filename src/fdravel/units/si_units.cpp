#include "fdravel/units/si_units.h"

#include <cmath>

namespace fdravel::units {
namespace {

constexpr double kAngstrom = 1e-10;    // m
constexpr double kLitre = 1e-3;        // m^3
constexpr double kMegapascal = 1e6;    // Pa
constexpr double kGramPerMole = 1e-3;  // kg/mol
constexpr double kMillipascalSecondPerPascalSecond = 1e3;

// sigma^3 in m^3.
double SigmaCubed(const LennardJonesParameters& p) {
    const double s = p.sigma * kAngstrom;
    return s * s * s;
}

// The mass of one atom in kg.
double MassPerAtom(const LennardJonesParameters& p) { return p.molarMass * kGramPerMole / kAvogadro; }

// (epsilon / m)^(1/2) in m/s: the reduced unit of speed.
double SpeedUnit(const LennardJonesParameters& p) { return std::sqrt(kBoltzmann * p.epsilonOverK / MassPerAtom(p)); }

// epsilon / sigma^3 in MPa: the reduced unit of pressure.
double PressureUnit(const LennardJonesParameters& p) {
    return kBoltzmann * p.epsilonOverK / SigmaCubed(p) / kMegapascal;
}

}  // namespace

double SiPerReducedUnit(Dimension d, const LennardJonesParameters& p) {
    switch (d) {
        case Dimension::kDimensionless: return 1.0;
        case Dimension::kTemperature: return p.epsilonOverK;
        case Dimension::kMolarDensity: return 1.0 / (SigmaCubed(p) * kAvogadro) * kLitre;
        case Dimension::kPressure: return PressureUnit(p);
        case Dimension::kMolarEnergy: return kAvogadro * kBoltzmann * p.epsilonOverK;
        case Dimension::kMolarHeatCapacity: return kAvogadro * kBoltzmann;
        case Dimension::kSpeed: return SpeedUnit(p);
        case Dimension::kCompressibility: return 1.0 / PressureUnit(p);
        case Dimension::kExpansivity: return 1.0 / p.epsilonOverK;
        case Dimension::kJouleThomson: return p.epsilonOverK / PressureUnit(p);
        case Dimension::kMolarVolume: return SigmaCubed(p) * kAvogadro / kLitre;
        case Dimension::kViscosity: {
            const double s = p.sigma * kAngstrom;
            return MassPerAtom(p) * SpeedUnit(p) / (s * s) * kMillipascalSecondPerPascalSecond;
        }
        case Dimension::kThermalConductivity: {
            const double s = p.sigma * kAngstrom;
            return kBoltzmann * SpeedUnit(p) / (s * s);
        }
        case Dimension::kDiffusion: return p.sigma * kAngstrom * SpeedUnit(p);
    }
    return 1.0;  // unreachable: every enumerator is handled
}

Dimension DimensionOf(double eos::Properties::*member) {
    using P = eos::Properties;
    if (member == &P::p) return Dimension::kPressure;
    if (member == &P::u_r || member == &P::mu_r || member == &P::h) return Dimension::kMolarEnergy;
    if (member == &P::s_r || member == &P::cv || member == &P::cp) return Dimension::kMolarHeatCapacity;
    if (member == &P::w) return Dimension::kSpeed;
    if (member == &P::kappa_T) return Dimension::kCompressibility;
    if (member == &P::alpha_p) return Dimension::kExpansivity;
    if (member == &P::mu_JT) return Dimension::kJouleThomson;
    if (member == &P::B2) return Dimension::kMolarVolume;
    return Dimension::kDimensionless;  // Z, a_r
}

eos::Properties PropertiesInSi(const eos::Properties& reduced, const LennardJonesParameters& p) {
    eos::Properties si = reduced;
    for (const eos::PropertyKey& k : eos::kPropertyKeys) si.*k.member = ToSi(DimensionOf(k.member), reduced.*k.member, p);
    return si;
}

}  // namespace fdravel::units
