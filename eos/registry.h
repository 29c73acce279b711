// The equations of state of the Lennard-Jones fluid, by short name.
//
// Each entry carries what the equation states about itself (models/*.h) and
// its residual Helmholtz energy alpha_r(T*, rho*) = A_res/(NkT) in three
// forms: the value, the value with all first and second derivatives in T*
// and rho*, and the rho*-derivatives up to third order at fixed T*. All three
// come from the one template of the model, so they cannot disagree.
//
// Adding an equation: a new file in models/ and one line in
// registered_models.h.
#pragma once

#include <span>
#include <string_view>

#include "autodiff/jet2.h"
#include "autodiff/taylor.h"
#include "models/model_info.h"

namespace eos {

// The rho*-derivatives of alpha_r at fixed T* as a Taylor series in rho*.
using RhoSeries = ad::Taylor<double, 3>;

struct Equation {
    models::ModelInfo info;
    std::string_view colour;  // for plots, "#rrggbb"

    double (*alphaR)(double T, double rho);
    // x = T*, y = rho*.
    ad::Jet2<double> (*alphaRJet)(double T, double rho);
    // c[k] = (d^k alpha_r / d rho^k) / k!, k = 0..3.
    RhoSeries (*alphaRRho)(double T, double rho);
    // The first rho*-derivative alone, for the pressure.
    ad::Taylor<double, 1> (*alphaRRho1)(double T, double rho);

    std::string_view Name() const { return info.name; }
};

// Every equation, in the order they are listed and tabulated:
// ree, nicolas, jzg, kn, thol.
std::span<const Equation> Equations();

// The equation of that short name, or nullptr.
const Equation* FindEquation(std::string_view name);

}  // namespace eos
