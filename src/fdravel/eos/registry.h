// The equations of state of the Lennard-Jones fluid, by short name.
//
// Each entry carries what the equation states about itself (models/*.h) and
// its residual Helmholtz energy alpha_r(T*, rho*) = A_res/(NkT) in three
// forms: the value, the value with all first and second derivatives in T*
// and rho*, and the rho*-derivatives up to third order at fixed T*; and the
// second once more with the bounds of its rounding errors. All come from the
// one template of the model, so they cannot disagree.
//
// Adding an equation: a new file in models/ and one line in
// registered_models.h.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fdravel/eos/autodiff/jet2.h"
#include "fdravel/eos/autodiff/rounded.h"
#include "fdravel/common/error.h"
#include "fdravel/eos/autodiff/taylor.h"
#include "fdravel/eos/models/model_info.h"

namespace fdravel::eos {

// The rho*-derivatives of alpha_r at fixed T* as a Taylor series in rho*.
using RhoSeries = ad::Taylor<double, 3>;

// Which entry of the registry an equation is: its index in Equations(). An
// equation made by changing another one's functions is a different equation
// and takes kUnregistered, so that nothing resolved for the registered one
// (its superancillary table, its critical point) is used for it.
inline constexpr int kUnregistered = -1;

struct Equation {
    models::ModelInfo info;
    std::string_view colour;  // for plots, "#rrggbb"
    int id = kUnregistered;

    // alpha_r and its derivatives, one function per order:

    double (*alphaR)(double T, double rho);
    // x = T*, y = rho*.
    ad::Jet2<double> (*alphaRJet)(double T, double rho);
    // c[k] = (d^k alpha_r / d rho^k) / k!, k = 0..3.
    RhoSeries (*alphaRRho)(double T, double rho);
    // The first rho*-derivative alone, for the pressure.
    ad::Taylor<double, 1> (*alphaRRho1)(double T, double rho);
    // The jet of alphaRJet, each part with a bound on its rounding error
    // (autodiff/rounded.h): how far the arithmetic alone can move the values.
    ad::Jet2<ad::Rounded> (*alphaRJetRounded)(double T, double rho);

    std::string_view Name() const { return info.name; }
    bool IsRegistered() const;
};

// Every equation, in the order they are listed and tabulated: those of the
// full potential (ree, nicolas, jzg, kn, thol), then those of the potential
// truncated and shifted at 2.5 sigma (ljts, pets).
std::span<const Equation> Equations();

// The equations of one potential, in the registry's order.
std::vector<const Equation*> EquationsOf(models::Potential potential);

// The potential of that short name ("lj-full", "lj-ts"), or nullptr.
const models::PotentialInfo* FindPotential(std::string_view key);

// The equation of that short name, or nullptr.
const Equation* FindEquation(std::string_view name);

// The short names in the registry's order, joined by ", ": for help texts
// and messages.
std::string EquationNames();

// A name that is not in the registry. Message: "unknown equation 'x'; valid:
// ree, nicolas, ..." and alsoValid (", lj-full, lj-ts or all" for a list),
// the name shown escaped.
class UnknownEquation : public Error {
public:
    explicit UnknownEquation(std::string_view name, std::string_view alsoValid = {});
    std::string name;
};

// Items separated by commas, in the order given: an equation's short name, a
// potential's key ("lj-full", "lj-ts": its equations) or "all" (every
// equation in the registry's order); blanks around an item are ignored.
// Throws UnknownEquation, whose message names the valid items.
std::vector<const Equation*> SelectEquations(std::string_view list);

// What the tools compute when no list is given: the equations of the full
// potential, as before there were others.
inline constexpr std::string_view kDefaultEquationList = "lj-full";

}  // namespace fdravel::eos
