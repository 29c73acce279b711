// Every thermodynamic property of the Lennard-Jones fluid at (T*, rho*) by any
// equation of the registry, from the exact derivatives of its alpha_r. Reduced
// units, per atom; the ideal part is that of a monatomic gas, c_v0 = 3/2 k.
//
// A property that has no finite real value at the state point (kappa_T on the
// spinodal, w where w^2 < 0, anything that needs 1/rho* at rho* = 0) is NaN.
// Any other result that is not finite is an error: EvaluationError, which
// names the equation, the quantity (alpha_r, p* or the property's key, such
// as u_r or B2) and the state point; at T* = 1e160, for instance, T*^2 in
// u_r overflows.
#pragma once

#include <array>
#include <string_view>

#include "fdravel/eos/equation_fwd.h"

namespace fdravel::eos {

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

// The property set in its published order: each with its key (the column
// name of tables and of the Python module), its symbol with its definition in
// reduced units, and a short name for an axis.
struct PropertyKey {
    std::string_view key;
    double Properties::*member;
    std::string_view label;
    std::string_view axis;
};
inline constexpr std::array<PropertyKey, 14> kPropertyKeys = {{
    {"p", &Properties::p, "p* = pσ³/ε", "p*"},
    {"Z", &Properties::Z, "Z = p/(ρkT)", "Z"},
    {"a_r", &Properties::a_r, "a_r = A_res/(NkT)", "A_res/(NkT)"},
    {"u_r", &Properties::u_r, "u_r = U_res/(Nε)", "U_res/(Nε)"},
    {"s_r", &Properties::s_r, "s_r = S_res/(Nk)", "S_res/(Nk)"},
    {"mu_r", &Properties::mu_r, "μ_r = μ_res/ε", "μ_res/ε"},
    {"h", &Properties::h, "h = H/(Nε)", "H/(Nε)"},
    {"cv", &Properties::cv, "c_v/k", "c_v/k"},
    {"cp", &Properties::cp, "c_p/k", "c_p/k"},
    {"w", &Properties::w, "w* = w(m/ε)^½", "w*"},
    {"kappa_T", &Properties::kappa_T, "κ_T* = κ_T·ε/σ³", "κ_T*"},
    {"alpha_p", &Properties::alpha_p, "α_p* = α_p·ε/k", "α_p*"},
    {"mu_JT", &Properties::mu_JT, "μ_JT* = μ_JT·k/σ³", "μ_JT*"},
    {"B2", &Properties::B2, "B2* = B2/σ³", "B2*"},
}};

// The whole set at one state point.
Properties ComputeProperties(const Equation& eq, double T, double rho);

// The same, bit for bit, but B2 (NaN): for states whose second virial
// coefficient nobody reads, such as the two phases of a saturation state.
Properties ComputePropertiesExceptB2(const Equation& eq, double T, double rho);

// The whole set at many state points of one equation. B2 depends on T* alone
// and costs a second evaluation: an evaluator forms it once for each run of
// points at the same T*, as along an isotherm. The results are those of
// ComputeProperties.
class PropertyEvaluator {
public:
    explicit PropertyEvaluator(const Equation& eq) : eq_(&eq) {}
    Properties operator()(double T, double rho);
    const Equation& equation() const { return *eq_; }

private:
    const Equation* eq_;
    double lastT_ = 0;  // B2 is known for this T* once hasB2_
    double lastB2_ = 0;
    bool hasB2_ = false;
};

// The same set, bit for bit, with bounds of the rounding errors that p* and
// mu_r gather in their computation (first order, autodiff/rounded.h): how
// much the arithmetic alone may have moved them from the values of the
// formula in exact arithmetic at the same doubles T* and rho*.
struct PropertiesWithRounding {
    Properties values;
    double pError;
    double mu_rError;
};
PropertiesWithRounding ComputePropertiesWithRounding(const Equation& eq, double T, double rho);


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

// x, when it is finite; else EvaluationError naming eq, the quantity and the
// state point.
double RequireFiniteResult(double x, const Equation& eq, std::string_view quantity, double T, double rho);

}  // namespace fdravel::eos
