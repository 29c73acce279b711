// The substances' parameter sets and the conversion between reduced and SI
// units (fdravel/units/): identities between quantities that hold in any
// units, the exact SI constants, and each set's critical temperature against
// the real fluid's.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fdravel/eos/properties.h"
#include "fdravel/eos/registry.h"
#include "fdravel/phase/critical_point.h"
#include "fdravel/transport/dilute_gas.h"
#include "fdravel/units/fluid_parameters.h"
#include "fdravel/units/si_input.h"
#include "fdravel/units/si_units.h"
#include "fdravel/units/substances.h"

namespace {

using fdravel::units::Dimension;
using fdravel::units::LennardJonesParameters;

constexpr double kR = 1.380649e-23 * 6.02214076e23;  // J/(mol K), from the exact k and N_A
const LennardJonesParameters kArgon{116.79, 3.3952, 39.948};

double Relative(double a, double b) { return std::abs(a - b) / std::abs(b); }

// The conversions of a state of kn's fluid keep the relations between its
// quantities: p = Z rho R T, and the dimensionless products kappa_T p,
// alpha_p T, mu_JT p / T, B2 rho and c / R are the same in both unit
// systems. 1e-14 relative: a few roundings of the products.
TEST(SiUnits, KeepTheIdentitiesBetweenQuantities) {
    const fdravel::eos::Equation& kn = *fdravel::eos::FindEquation("kn");
    for (const auto& [T, rho] : {std::pair{0.9, 0.75}, std::pair{1.5, 0.3}, std::pair{3.0, 0.05}}) {
        const fdravel::eos::Properties reduced = fdravel::eos::ComputeProperties(kn, T, rho);
        const fdravel::eos::Properties si = fdravel::units::PropertiesInSi(reduced, kArgon);
        const double TK = fdravel::units::ToSi(Dimension::kTemperature, T, kArgon);
        const double rhoSi = fdravel::units::ToSi(Dimension::kMolarDensity, rho, kArgon);  // mol/L
        EXPECT_LT(Relative(si.p, si.Z * rhoSi * 1e3 * kR * TK / 1e6), 1e-14);
        EXPECT_EQ(si.Z, reduced.Z);
        EXPECT_EQ(si.a_r, reduced.a_r);
        EXPECT_LT(Relative(si.kappa_T * si.p, reduced.kappa_T * reduced.p), 1e-14);
        EXPECT_LT(Relative(si.alpha_p * TK, reduced.alpha_p * T), 1e-14);
        EXPECT_LT(Relative(si.mu_JT * si.p / TK, reduced.mu_JT * reduced.p / T), 1e-14);
        EXPECT_LT(Relative(si.B2 * rhoSi, reduced.B2 * rho), 1e-14);
        EXPECT_LT(Relative(si.cp / kR, reduced.cp), 1e-14);
        EXPECT_LT(Relative(si.u_r / (kR * TK), reduced.u_r / T), 1e-14);
    }
}

// The dilute gas: w^2 = 5/3 R T / M and h = 5/2 R T for a monatomic ideal
// gas (M in kg/mol), from the reduced w* = (5/3 T*)^(1/2) and h = 5/2 T*.
TEST(SiUnits, IdealGasSpeedOfSoundAndEnthalpy) {
    const double T = 1.7;
    const double TK = T * kArgon.epsilonOverK;
    EXPECT_LT(Relative(fdravel::units::ToSi(Dimension::kSpeed, std::sqrt(5.0 / 3.0 * T), kArgon),
                       std::sqrt(5.0 / 3.0 * kR * TK / 39.948e-3)),
              1e-14);
    EXPECT_LT(Relative(fdravel::units::ToSi(Dimension::kMolarEnergy, 2.5 * T, kArgon), 2.5 * kR * TK), 1e-14);
}

// FromSi undoes ToSi to the last bit or one rounding.
// The dilute gas in SI units, from the Chapman-Enskog formulas written in SI
// (Hirschfelder, Curtiss and Bird, eqs. 8.2-18, 8.2-31, 8.2-44):
//   eta0 = (5/16) (pi m k T)^(1/2) / (pi sigma^2 Omega22*),
//   lambda0 = (15/4) (k/m) eta0,
//   (n D)0 = (3/8) (pi m k T)^(1/2) / (pi sigma^2 Omega11*) / m,
// against the reduced values converted; 1e-14 relative. And argon's real
// viscosity at 300 K and 0.1 MPa, 22.7 uPa s (Lemmon and Jacobsen, Int. J.
// Thermophys. 25, 21 (2004), as NIST's webbook gives it), within 5 % (3.0 %
// here): Vrabec et al.'s parameters were fitted to the vapour-liquid
// equilibrium, not to the gas's viscosity.
TEST(SiUnits, DiluteGasTransportAsChapmanEnskogInSi) {
    const double kPi = 3.14159265358979323846;
    const double k = 1.380649e-23, NA = 6.02214076e23;
    const double m = 39.948e-3 / NA, sigma = 3.3952e-10;
    const double TK = 300.0, T = TK / kArgon.epsilonOverK;
    const fdravel::transport::DiluteGasTransport reduced =
        fdravel::transport::DiluteGas(fdravel::models::Potential::kFull, T);
    const fdravel::transport::CollisionIntegrals omega =
        fdravel::transport::DiluteGasCollisionIntegrals(fdravel::models::Potential::kFull, T);
    const double eta0 = 5.0 / 16.0 * std::sqrt(kPi * m * k * TK) / (kPi * sigma * sigma * omega.omega22);
    const double lambda0 = 15.0 / 4.0 * k / m * eta0;
    const double nD0 = 3.0 / 8.0 * std::sqrt(kPi * m * k * TK) / (kPi * sigma * sigma * omega.omega11) / m;
    // (rho D)0* is D* at rho* = 1, where n = 1 / sigma^3 and D = (n D)0 sigma^3.
    EXPECT_LT(Relative(fdravel::units::ToSi(Dimension::kViscosity, reduced.viscosity, kArgon), eta0 * 1e3), 1e-14);
    EXPECT_LT(Relative(fdravel::units::ToSi(Dimension::kThermalConductivity, reduced.thermalConductivity, kArgon),
                       lambda0),
              1e-14);
    EXPECT_LT(Relative(fdravel::units::ToSi(Dimension::kDiffusion, reduced.densitySelfDiffusion, kArgon),
                       nD0 * sigma * sigma * sigma),
              1e-14);
    EXPECT_LT(Relative(fdravel::units::ToSi(Dimension::kViscosity, reduced.viscosity, kArgon), 22.7e-3), 0.05);
}

TEST(SiUnits, FromSiUndoesToSi) {
    for (Dimension d : {Dimension::kTemperature, Dimension::kMolarDensity, Dimension::kPressure,
                        Dimension::kMolarEnergy, Dimension::kSpeed, Dimension::kCompressibility,
                        Dimension::kJouleThomson, Dimension::kMolarVolume}) {
        for (double x : {1e-5, 0.3132, 1.0, 7.5, 1e4}) {
            EXPECT_LE(Relative(fdravel::units::FromSi(d, fdravel::units::ToSi(d, x, kArgon), kArgon), x), 2.3e-16);
        }
    }
}

// Each full-potential set makes thol's critical temperature the real fluid's
// to within 4 %, each truncated-and-shifted set ljts's: a check that the
// table's numbers are the fitted sets (a digit off in epsilon/k shows), not
// of the model. The fluids' critical temperatures as the reference
// equations of state give them (Tegeler et al. 1999 argon 150.687 K; Lemmon
// and Span 2006 krypton 209.48 K and xenon 289.733 K; Setzmann and Wagner
// 1991 methane 190.564 K; Katti et al. 1986 neon 44.4918 K).
TEST(Substances, CriticalTemperaturesNearTheRealFluids) {
    const std::pair<const char*, double> kRealTc[] = {
        {"argon", 150.687}, {"krypton", 209.48}, {"xenon", 289.733}, {"methane", 190.564}, {"neon", 44.4918}};
    int checked = 0;
    for (const fdravel::units::SubstanceParameters& s : fdravel::units::SubstanceParameterSets()) {
        const char* eos = s.potential == fdravel::models::Potential::kFull ? "thol" : "ljts";
        const double Tc = fdravel::phase::FindCriticalPoint(*fdravel::eos::FindEquation(eos)).T * s.parameters.epsilonOverK;
        for (const auto& [name, real] : kRealTc) {
            if (s.substance != name) continue;
            EXPECT_LT(Relative(Tc, real), 0.04) << s.substance << " " << eos << ": " << Tc;
            ++checked;
        }
    }
    EXPECT_EQ(checked, static_cast<int>(fdravel::units::SubstanceParameterSets().size()));
}

TEST(Substances, LookUpByNameAndPotential) {
    using fdravel::models::Potential;
    EXPECT_EQ(fdravel::units::FindSubstanceParameters("argon", Potential::kFull)->parameters.sigma, 3.3952);
    EXPECT_EQ(fdravel::units::FindSubstanceParameters("argon", Potential::kTruncatedShifted2_5)->parameters.epsilonOverK,
              137.90);
    EXPECT_EQ(fdravel::units::FindSubstanceParameters("methane", Potential::kTruncatedShifted2_5), nullptr);
    try {
        fdravel::units::FindSubstanceParameters("water\x1b", Potential::kFull);
        FAIL() << "no exception";
    } catch (const fdravel::units::UnknownSubstance& e) {
        EXPECT_EQ(e.Message(), "unknown substance 'water\\x1b'; valid: argon, krypton, xenon, methane, neon");
    }
    const fdravel::units::FluidParameters methane = fdravel::units::FluidParameters::OfSubstance("methane");
    EXPECT_EQ(methane.For(Potential::kFull).epsilonOverK, 148.55);
    EXPECT_THROW(methane.For(Potential::kTruncatedShifted2_5), fdravel::units::NoParameterSet);
    const fdravel::units::FluidParameters own = fdravel::units::FluidParameters::Given({119.8, 3.405, 39.948});
    EXPECT_EQ(own.For(Potential::kTruncatedShifted2_5).sigma, 3.405);
    EXPECT_EQ(own.CitedSetFor(Potential::kFull), nullptr);
}

TEST(Substances, GivenParametersMustBeFinitePositive) {
    const struct {
        LennardJonesParameters p;
        const char* message;
    } kCases[] = {
        {{-1, 3.4, 40}, "epsilon/k = -1 K is not a finite positive number"},
        {{120, 0, 40}, "sigma = 0 angstrom is not a finite positive number"},
        {{120, 3.4, INFINITY}, "molar mass = inf g/mol is not a finite positive number"},
        {{120, 3.4, NAN}, "molar mass = nan g/mol is not a finite positive number"},
    };
    for (const auto& c : kCases) {
        try {
            fdravel::units::FluidParameters::Given(c.p);
            ADD_FAILURE() << c.message;
        } catch (const fdravel::units::InvalidParameters& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST(SiInput, RefusesWhatReducedUnitsRefuseInTheUnitsGiven) {
    EXPECT_THROW(fdravel::units::RequirePositiveKelvin(0, "0"), fdravel::InputError);
    try {
        fdravel::units::RequireMolarDensity(-1, "-1");
        FAIL();
    } catch (const fdravel::InputError& e) {
        EXPECT_EQ(e.Message(), "ρ = -1 mol/L is negative");
    }
    // The smallest double in K or mol/L is 0 in reduced units for argon
    // (one reduced unit is 116.79 K and 42.4 mol/L).
    EXPECT_THROW(fdravel::units::ReducedInput(Dimension::kMolarDensity, 4.9e-324, "4.9e-324", kArgon),
                 fdravel::InputError);
    EXPECT_THROW(fdravel::units::ReducedInput(Dimension::kTemperature, 4.9e-324, "4.9e-324", kArgon), fdravel::InputError);
    EXPECT_EQ(fdravel::units::ReducedInput(Dimension::kMolarDensity, 0, "0", kArgon), 0.0);
    EXPECT_EQ(fdravel::units::ReducedInput(Dimension::kTemperature, 116.79, "116.79", kArgon), 1.0);
}

}  // namespace
