// fdravel.melting: the solid-fluid boundary of the full Lennard-Jones
// potential, as ljstate melting gives it.

#include <pybind11/pybind11.h>

#include "fdravel/phase/solid_fluid.h"
#include "python/bindings.h"
#include "python/call_arguments.h"
#include "python/pointwise.h"
#include "python/state_arguments.h"
#include "python/units_arguments.h"

namespace py = pybind11;

namespace fdravel_py {
namespace {

constexpr const char* kMeltingDoc = R"doc(The solid-fluid boundary of the full Lennard-Jones potential at reduced
temperature T* at or above the triple point T_t* = 0.694, as
`ljstate melting --tsv` gives it. Returns a dict:

  p_melt     melting pressure p* = p sigma^3/eps: the pressure of thol (the
             reference equation) at rho_fluid
  rho_fluid  density of the fluid at freezing (Mastny and de Pablo,
             J. Chem. Phys. 127, 104504 (2007), Eq. 20)
  rho_solid  density of the solid at melting (Eq. 21)

A float T gives floats; T* below the triple point (where the solid meets the
vapour, which is not modelled), T* <= 0 or not finite raises ValueError with
ljstate's message. An array T gives arrays, NaN where there is no value.

With substance="argon" (or epsilon_k=, sigma=, molar_mass=) T is in K and
the results are in MPa and mol/L, with the substance's parameters for the
full potential (fdravel.substances()).

>>> fdravel.melting(1.0)["p_melt"]
3.8804402247537055
)doc";

constexpr fdravel::models::Potential kPotential = fdravel::models::Potential::kFull;

py::object Melting(const Arguments& a) {
    const OptionalParameters si = ParametersFor(UnitsOf(a), kPotential);
    using fdravel::units::Dimension;
    return MapPoints<1>({a.Reals("T")}, {FloatColumn("p_melt"), FloatColumn("rho_fluid"), FloatColumn("rho_solid")},
                        [&](const Point<1>& point, PointRow& row) {
                            const double T = ReducedTemperature(point.x[0], point.texts[0], si);
                            const fdravel::phase::MeltingState s = fdravel::phase::Melting(T);
                            row.Float(0, Out(Dimension::kPressure, s.p, si));
                            row.Float(1, Out(Dimension::kMolarDensity, s.rhoFluid, si));
                            row.Float(2, Out(Dimension::kMolarDensity, s.rhoSolid, si));
                        });
}

}  // namespace

void DefineMelting(py::module_& m) {
    std::vector<Parameter> parameters = {Required("T", Kind::kReals)};
    for (const Parameter& p : UnitParameters()) parameters.push_back(p);
    DefineFunction(m, "melting", parameters, kMeltingDoc, Melting);
}

}  // namespace fdravel_py
