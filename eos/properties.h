// Every thermodynamic property of the Lennard-Jones fluid at (T*, rho*) by any
// equation of the registry, from the exact derivatives of its alpha_r. Reduced
// units, per atom; the ideal part is that of a monatomic gas, c_v0 = 3/2 k.
//
// A property that has no finite real value at the state point (kappa_T on the
// spinodal, w where w^2 < 0, anything that needs 1/rho* at rho* = 0) is NaN.
// Only a non-finite alpha_r or p* is an error: EInvalidOp (not a number) or
// EOverflow (infinite), as the window reports its own faults.
#pragma once

#include <array>
#include <string_view>

#include "registry.h"

namespace eos {

struct Properties {
    double p;        // p* = p sigma^3 / eps
    double Z;        // p / (rho k T)
    double a_r;      // A_res / (N k T)
    double u_r;      // U_res / (N eps)
    double s_r;      // S_res / (N k) = u_r / T* - a_r
    double mu_r;     // mu_res / eps = T* (a_r + Z - 1)
    double h;        // H / (N eps) = u_r + 3/2 T* + p*/rho*
    double cv;       // C_v / (N k), ideal 3/2 included
    double cp;       // C_p / (N k)
    double w;        // speed of sound, w (m / eps)^(1/2)
    double kappa_T;  // isothermal compressibility, kappa_T eps / sigma^3
    double alpha_p;  // thermal expansion, alpha_p eps / k
    double mu_JT;    // Joule-Thomson coefficient, mu_JT k / sigma^3
    double B2;       // second virial coefficient B2 / sigma^3, a function of T* alone
};

// The property set in its published order, each with its key (the column
// name of tables and of the Python module).
struct PropertyKey {
    std::string_view key;
    double Properties::*member;
};
inline constexpr std::array<PropertyKey, 14> kPropertyKeys = {{
    {"p", &Properties::p},
    {"Z", &Properties::Z},
    {"a_r", &Properties::a_r},
    {"u_r", &Properties::u_r},
    {"s_r", &Properties::s_r},
    {"mu_r", &Properties::mu_r},
    {"h", &Properties::h},
    {"cv", &Properties::cv},
    {"cp", &Properties::cp},
    {"w", &Properties::w},
    {"kappa_T", &Properties::kappa_T},
    {"alpha_p", &Properties::alpha_p},
    {"mu_JT", &Properties::mu_JT},
    {"B2", &Properties::B2},
}};

// The whole set at one state point.
Properties ComputeProperties(const Equation& eq, double T, double rho);

// The same set without B2 (NaN), which depends on T* alone and costs one more
// evaluation of the equation: for the phase-equilibrium solver, which needs
// the properties of the state itself.
Properties ComputePropertiesExceptB2(const Equation& eq, double T, double rho);

// p* alone.
double Pressure(const Equation& eq, double T, double rho);

// B2* = lim_{rho -> 0} (Z - 1) / rho = d alpha_r / d rho at rho = 0.
double SecondVirial(const Equation& eq, double T);

// What the phase-equilibrium solver needs along an isotherm: p*, its first
// and second rho*-derivatives, and the residual chemical potential mu_r.
struct IsothermPoint {
    double p, dpdrho, d2pdrho2, mu_r;
};
IsothermPoint AlongIsotherm(const Equation& eq, double T, double rho);

// Throws EInvalidOp for a NaN and EOverflow for an infinity; returns x.
double RequireFiniteResult(double x);

}  // namespace eos
