// fdravel.standing: the phase, stability and range of states, as ljstate
// props --tsv --standing gives them, for broadcast arrays too.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "python/bindings.h"
#include "python/equation_lookup.h"
#include "fdravel/common/fluid_state_checks.h"
#include "python/numpy_arguments.h"
#include "fdravel/eos/properties.h"
#include "fdravel/phase/standing.h"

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
are str arrays, in_range a bool array. A refused element gives "" and
False; an element the equation cannot classify gives "" with in_range
still answered.

>>> fdravel.standing("thol", 1.0, 0.3)
{'phase': 'two-phase', 'stability': 'unstable', 'in_range': True}
)doc";

py::dict ScalarStanding(const fdravel::eos::Equation& eq, py::handle Tvalue, py::handle rhoValue) {
    const double T = py::cast<double>(Tvalue);
    const double rho = py::cast<double>(rhoValue);
    fdravel::RequireFluidState(T, NumberRepr(Tvalue), rho, NumberRepr(rhoValue));
    const fdravel::phase::Standing s = fdravel::phase::StandingEvaluator(eq)(T, rho);
    py::dict out;
    const std::string_view p = fdravel::phase::PhaseName(s.phase), st = fdravel::phase::StabilityName(s.stability);
    out["phase"] = py::str(p.data(), p.size());
    out["stability"] = py::str(st.data(), st.size());
    out["in_range"] = py::bool_(s.inRange);
    return out;
}

// Codes into the name tables below: 0 is "".
constexpr std::array<fdravel::phase::StandingPhase, 6> kPhases = {fdravel::phase::StandingPhase::kVapour,   fdravel::phase::StandingPhase::kLiquid,
                                                 fdravel::phase::StandingPhase::kSupercritical, fdravel::phase::StandingPhase::kTwoPhase,
                                                 fdravel::phase::StandingPhase::kFluidSolid,    fdravel::phase::StandingPhase::kSolid};
constexpr std::array<fdravel::phase::Stability, 3> kStabilities = {fdravel::phase::Stability::kStable, fdravel::phase::Stability::kMetastable,
                                                          fdravel::phase::Stability::kUnstable};

std::uint8_t PhaseCode(fdravel::phase::StandingPhase p) {
    for (std::size_t k = 0; k < kPhases.size(); ++k) {
        if (kPhases[k] == p) return static_cast<std::uint8_t>(k + 1);
    }
    return 0;
}

std::uint8_t StabilityCode(fdravel::phase::Stability s) {
    for (std::size_t k = 0; k < kStabilities.size(); ++k) {
        if (kStabilities[k] == s) return static_cast<std::uint8_t>(k + 1);
    }
    return 0;
}

// numpy.array(["", names...])[codes]: a str array of the codes' shape.
template <typename Names, typename ToName>
py::object Named(const py::array_t<std::uint8_t>& codes, const Names& values, ToName name) {
    py::list names;
    names.append(py::str(""));
    for (const auto& v : values) {
        const std::string_view n = name(v);
        names.append(py::str(n.data(), n.size()));
    }
    return py::module_::import("numpy").attr("array")(names)[codes];
}

py::dict ArrayStanding(const fdravel::eos::Equation& eq, py::handle Tvalue, py::handle rhoValue) {
    const BroadcastArguments<2> in = Broadcast<2>({Tvalue, rhoValue});
    py::array_t<std::uint8_t> phases(in.shape), stabilities(in.shape);
    py::array_t<bool> inRange(in.shape);
    std::uint8_t* ph = phases.mutable_data();
    std::uint8_t* st = stabilities.mutable_data();
    bool* ir = inRange.mutable_data();
    {
        py::gil_scoped_release unlocked;
        fdravel::phase::StandingEvaluator standing(eq);
        in.ForEachPoint([&](py::ssize_t i, const std::array<double, 2>& x) {
            const double T = x[0], rho = x[1];
            ph[i] = 0;
            st[i] = 0;
            ir[i] = false;
            if (!fdravel::IsFluidState(T, rho)) return;
            double p = 0;
            try {
                p = fdravel::eos::Pressure(eq, T, rho);
            } catch (const std::exception&) {
                return;  // no pressure: refused
            }
            try {
                const fdravel::phase::Standing s = standing(T, rho, p);
                ph[i] = PhaseCode(s.phase);
                st[i] = StabilityCode(s.stability);
                ir[i] = s.inRange;
            } catch (const std::exception&) {
                ir[i] = fdravel::models::InsideRange(eq.info.range, T, rho, p);
            }
        });
    }
    py::dict result;
    result["phase"] = Named(phases, kPhases, fdravel::phase::PhaseName);
    result["stability"] = Named(stabilities, kStabilities, fdravel::phase::StabilityName);
    result["in_range"] = inRange;
    return result;
}

}  // namespace

void DefineStanding(py::module_& m) {
    m.def(
        "standing",
        [](std::string_view name, py::object T, py::object rho) {
            const fdravel::eos::Equation& eq = EquationByName(name);
            if (IsScalarNumber(T) && IsScalarNumber(rho)) return ScalarStanding(eq, T, rho);
            return ArrayStanding(eq, T, rho);
        },
        py::arg("eos"), py::arg("T"), py::arg("rho"), kStandingDoc);
}

}  // namespace fdravel_py
