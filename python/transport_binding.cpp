// fdravel.transport: the viscosity, thermal conductivity and self-diffusion
// coefficient of a transport model at states of an equation, with the
// states' standing, as ljstate transport --tsv --standing gives them.

#include <pybind11/pybind11.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/transport_note.h"
#include "fdravel/common/fluid_state_checks.h"
#include "fdravel/phase/standing.h"
#include "fdravel/transport/transport_at_state.h"
#include "fdravel/transport/transport_models.h"
#include "python/bindings.h"
#include "python/call_arguments.h"
#include "python/equation_lookup.h"
#include "python/pointwise.h"
#include "python/state_arguments.h"
#include "python/units_arguments.h"

namespace py = pybind11;

namespace fdravel_py {
namespace {

constexpr const char* kTransportDoc = R"doc(The transport properties of the Lennard-Jones fluid at reduced temperature
T* and reduced density rho* from a transport model, with the residual
entropy and the potential of equation eos; the same numbers as
`ljstate transport --tsv --standing`. Returns a dict:

  eta        shear viscosity eta* = eta sigma^2/sqrt(m eps)
  lambda     thermal conductivity lambda* = lambda sigma^2/k sqrt(m/eps)
  D          self-diffusion coefficient D* = D/sigma sqrt(m/eps)
  phase      the state's phase for eos (as fdravel.standing gives it)
  stability  "stable", "metastable" or "unstable"
  in_range   inside both the equation's stated range and the model's
  note       ljstate's note: "unstable: no transport values", "near-critical:
             no enhancement in lambda", "dilute gas: rho*D* = ..." at
             rho* = 0, the ranges the state lies outside of; "" for none

eos is a short name from fdravel.equations(), or "lj-full" (thol) or
"lj-ts" (ljts), the reference equations of the two potentials. model is
None, this program's entropy-scaling correlation (either potential, on the
equation's own residual entropy), or the short name of one of ljstate
transport's models: "entropy-scaling", "galliero2005" (eta of the full
potential), "lautenschlaeger2019" (eta and lambda of lj-ts). A model of
the other potential than eos's, or an unknown name, raises ValueError.

A value the model does not give, or does not have at the state, is nan:
every one at an unstable state (between the spinodals), D at rho* = 0
(rho* D* is finite: the note gives it), the properties a published
correlation does not cover. Metastable states keep their values. lambda
lacks the critical enhancement near the critical point.

With substance="argon" (or epsilon_k=, sigma=, molar_mass=) T is in K and rho
in mol/L, eta in mPa s, lambda in W/(m K) and D in m^2/s, as ljstate
transport --substance gives them.

Scalars: floats, str and bool; a state that ljstate refuses (T* <= 0,
rho* < 0, not finite) raises ValueError with ljstate's message, e.g.
"ρ* = -0.1 is negative", as does a state where the equation itself has
no value. Arrays (or lists): T and rho broadcast like props(); a refused
element gives nan, "" and False; masked elements are masked in every result.

>>> fdravel.transport("thol", 1.0, 0.8)["eta"]
2.0523307252673817
)doc";

// An equation's name as ljstate transport --eos takes it: a potential's key
// stands for its reference equation, the one the entropy scaling is fitted on.
const fdravel::eos::Equation& TransportEquation(std::string_view name) {
    if (name == "lj-full") return EquationByName("thol");
    if (name == "lj-ts") return EquationByName("ljts");
    if (const fdravel::eos::Equation* eq = fdravel::eos::FindEquation(name)) return *eq;
    throw py::value_error(fdravel::eos::UnknownEquation(name).Message() + ", lj-full or lj-ts");
}

const fdravel::transport::TransportModel& TransportModel(const std::optional<std::string>& name) {
    if (!name) return fdravel::transport::TransportModels().front();
    if (const fdravel::transport::TransportModel* model = fdravel::transport::FindTransportModel(*name)) return *model;
    throw py::value_error("unknown transport model '" + fdravel::Quoted(*name) +
                          "'; valid: " + fdravel::transport::TransportModelNames());
}

constexpr std::array<fdravel::phase::StandingPhase, 6> kPhases = {
    fdravel::phase::StandingPhase::kVapour,        fdravel::phase::StandingPhase::kLiquid,
    fdravel::phase::StandingPhase::kSupercritical, fdravel::phase::StandingPhase::kTwoPhase,
    fdravel::phase::StandingPhase::kFluidSolid,    fdravel::phase::StandingPhase::kSolid};
constexpr std::array<fdravel::phase::Stability, 3> kStabilities = {
    fdravel::phase::Stability::kStable, fdravel::phase::Stability::kMetastable, fdravel::phase::Stability::kUnstable};


py::object Transport(const Arguments& a) {
    const fdravel::eos::Equation& eq = TransportEquation(*a.Text("eos"));
    const fdravel::transport::TransportModel& model = TransportModel(a.Text("model"));
    if (model.potential && *model.potential != eq.info.potential) {
        throw fdravel::transport::ModelPotentialMismatch(model, eq);
    }
    std::vector<std::string_view> phases, stabilities;
    for (fdravel::phase::StandingPhase p : kPhases) phases.push_back(fdravel::phase::PhaseName(p));
    for (fdravel::phase::Stability s : kStabilities) stabilities.push_back(fdravel::phase::StabilityName(s));
    const OptionalParameters si = ParametersFor(UnitsOf(a), eq);
    using fdravel::units::Dimension;
    const auto out = [&](const std::optional<double>& value, Dimension d) {
        return value ? Out(d, *value, si) : NAN;
    };
    fdravel::phase::StandingEvaluator standing(eq);
    return MapPoints<2>(
        {a.Reals("T"), a.Reals("rho")},
        {FloatColumn("eta"), FloatColumn("lambda"), FloatColumn("D"), TextColumn("phase", phases),
         TextColumn("stability", stabilities), BoolColumn("in_range"), StringColumn("note")},
        [&](const Point<2>& point, PointRow& row) {
            const auto [T, rho] = ReducedState(point, si);
            const fdravel::transport::TransportAtState s =
                fdravel::transport::TransportWithStanding(model, standing, T, rho);
            row.Float(0, out(s.values.eta, Dimension::kViscosity));
            row.Float(1, out(s.values.lambda, Dimension::kThermalConductivity));
            row.Float(2, out(s.values.D, Dimension::kDiffusion));
            if (s.standing) {
                row.Text(3, CodeOf(phases, fdravel::phase::PhaseName(s.standing->phase)));
                row.Text(4, CodeOf(stabilities, fdravel::phase::StabilityName(s.standing->stability)));
            }
            row.Bool(5, s.inRange);
            row.String(6, TransportNote(s, eq.Name()));
        });
}

}  // namespace

void DefineTransport(py::module_& m) {
    std::vector<Parameter> parameters = {Required("eos", Kind::kText), Required("T", Kind::kReals),
                                         Required("rho", Kind::kReals), WithDefault("model", Kind::kText, "None")};
    for (const Parameter& p : UnitParameters()) parameters.push_back(p);
    DefineFunction(m, "transport", parameters, kTransportDoc, Transport);
}

}  // namespace fdravel_py
