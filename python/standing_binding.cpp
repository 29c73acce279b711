// fdravel.standing: the phase, stability and range of states, as ljstate
// props --tsv --standing gives them, for broadcast arrays too.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "fdravel/common/fluid_state_checks.h"
#include "fdravel/eos/properties.h"
#include "fdravel/phase/standing.h"
#include "python/bindings.h"
#include "python/call_arguments.h"
#include "python/pointwise.h"

namespace py = pybind11;

namespace fdravel_py {
namespace {

constexpr const char* kStandingDoc = R"doc(The standing of the state (T*, rho*) for equation eos, as
`ljstate props --tsv --standing` gives it. Returns a dict:

  phase      the equilibrium state at (T*, rho*): "vapour", "liquid",
             "supercritical", "two-phase", "fluid-solid" or "solid"
  stability  of the homogeneous fluid the equation computes there:
             "stable", "metastable" or "unstable"
  in_range   whether (T*, rho*, p*) lies inside the range the equation's
             authors state (see fdravel.equations())

The rules, in order: rho* at or above the solid's density at melting
(Mastny and de Pablo 2007, Eq. 21) is "solid", at or above the fluid's
density at freezing (Eq. 20) "fluid-solid", both "metastable" (below the
triple point T* = 0.694 the densities at the triple point); at or above
the equation's own T_c "supercritical"; below it, against the equation's
saturation and outer spinodals, "vapour", "liquid", or "two-phase" and
"metastable" between binodal and spinodal, "unstable" between the
spinodals; below the triple point the liquid is "metastable". Otherwise
"stable".

Scalars: str, str and bool; a state that ljstate refuses, or one the
equation cannot classify (no vapour-liquid equilibrium at T*), raises
ValueError with ljstate's message.

Arrays (or lists): T and rho broadcast like props(); phase and stability
are str arrays, in_range a bool array (0-d arrays for 0-d arguments). A
refused element gives "" and False; an element the equation cannot classify
gives "" with in_range still answered; masked elements are masked in every
result.

>>> fdravel.standing("thol", 1.0, 0.3)
{'phase': 'two-phase', 'stability': 'unstable', 'in_range': True}
)doc";

std::vector<std::string_view> Names(const auto& values, auto name) {
    std::vector<std::string_view> names;
    for (const auto& v : values) names.push_back(name(v));
    return names;
}

constexpr std::array<fdravel::phase::StandingPhase, 6> kPhases = {
    fdravel::phase::StandingPhase::kVapour,        fdravel::phase::StandingPhase::kLiquid,
    fdravel::phase::StandingPhase::kSupercritical, fdravel::phase::StandingPhase::kTwoPhase,
    fdravel::phase::StandingPhase::kFluidSolid,    fdravel::phase::StandingPhase::kSolid};
constexpr std::array<fdravel::phase::Stability, 3> kStabilities = {
    fdravel::phase::Stability::kStable, fdravel::phase::Stability::kMetastable, fdravel::phase::Stability::kUnstable};

py::object Standing(const Arguments& a) {
    const fdravel::eos::Equation& eq = a.Equation("eos");
    const std::vector<std::string_view> phases = Names(kPhases, fdravel::phase::PhaseName);
    const std::vector<std::string_view> stabilities = Names(kStabilities, fdravel::phase::StabilityName);
    fdravel::phase::StandingEvaluator standing(eq);
    return MapPoints<2>(
        {a.Reals("T"), a.Reals("rho")},
        {TextColumn("phase", phases), TextColumn("stability", stabilities), BoolColumn("in_range")},
        [&](const Point<2>& point, PointRow& row) {
            const double T = point.x[0], rho = point.x[1];
            fdravel::RequireFluidState(T, point.texts[0], rho, point.texts[1]);
            const double p = fdravel::eos::Pressure(eq, T, rho);
            try {
                const fdravel::phase::Standing s = standing(T, rho, p);
                row.Text(0, CodeOf(phases, fdravel::phase::PhaseName(s.phase)));
                row.Text(1, CodeOf(stabilities, fdravel::phase::StabilityName(s.stability)));
                row.Bool(2, s.inRange);
            } catch (const fdravel::Error&) {
                // An element the equation cannot classify keeps its range.
                if (point.single) throw;
                row.Bool(2, fdravel::models::InsideRange(eq.info.range, T, rho, p));
            }
        });
}

}  // namespace

void DefineStanding(py::module_& m) {
    DefineFunction(m, "standing",
                   {Required("eos", Kind::kEquation), Required("T", Kind::kReals), Required("rho", Kind::kReals)},
                   kStandingDoc, Standing);
}

}  // namespace fdravel_py
