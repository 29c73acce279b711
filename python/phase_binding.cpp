// fdravel.critical, saturation, density and coexistence: the phase-equilibrium
// solver (phase/) for any equation of the registry.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "python/bindings.h"
#include "fdravel/phase/coexistence.h"
#include "fdravel/phase/critical_point.h"
#include "fdravel/phase/density_from_pressure.h"
#include "python/equation_lookup.h"
#include "fdravel/common/fluid_state_checks.h"
#include "python/numpy_arguments.h"
#include "fdravel/phase/saturation.h"
#include "fdravel/phase/saturation_pressure.h"

namespace py = pybind11;

namespace fdravel_py {
namespace {

constexpr const char* kCriticalDoc = R"doc(The vapour-liquid critical point of equation eos, as the named tuple
CriticalPoint(Tc, rhoc, pc): reduced temperature T_c* = kT_c/eps, density
rho_c* = rho_c sigma^3 and pressure p_c* = p_c sigma^3/eps. It is the true
critical point, the highest temperature with an unstable density, where the
two spinodal branches meet; the same numbers as `ljstate critical --tsv`.

>>> fdravel.critical("kn").Tc
1.33964782...
)doc";

constexpr const char* kSaturationDoc = R"doc(Vapour-liquid equilibrium of equation eos at reduced temperature T* below its
critical temperature: the state of equal pressure and equal chemical
potential. Returns a dict (the columns of `ljstate saturation --tsv`):

  p_sat    saturation pressure p* = p sigma^3/eps
  rho_liq  density of the saturated liquid rho* = rho sigma^3
  rho_vap  density of the saturated vapour
  dh_vap   enthalpy of vaporisation h_vap - h_liq, per atom, in eps
  mu_sat   chemical potential mu/eps = mu_r + T* ln rho* (the de Broglie
           wavelength taken as sigma), the same in both phases

The state comes from the equation's superancillary table (Chebyshev
expansions generated in binary128, checked like every solver state) where it
covers T; exact=True asks the full iterative solver instead, as do
critical, density and coexistence.

A float T gives floats; T at or above T_c, T* <= 0, or a temperature where
the equation has no coexistence raises ValueError with ljstate's message,
e.g. "kn: T* = 1.4 is at or above the critical temperature T_c = ...".
An array T gives arrays of its shape, NaN where there is no saturation state
(NumPy's convention for missing values); the loop runs in C++ with the
interpreter lock released.
)doc";

constexpr const char* kSaturationTemperatureDoc = R"doc(Vapour-liquid equilibrium of equation eos at vapour pressure p* = p sigma^3/eps
below its critical pressure: the temperature T* at which the equation's
saturation pressure is p*, and the state there. Returns a dict with "T" and
the keys of saturation(): p_sat (equal to p to a few units in the last
place), rho_liq, rho_vap, dh_vap, mu_sat; the same numbers as
`ljstate saturation --pressure --tsv`.

A float p gives floats; p at or above p_c, p* <= 0, or below the vapour
pressure at the lowest temperature the equation covers raises ValueError
with ljstate's message. An array p gives arrays of its shape, NaN where
there is no state.

>>> fdravel.saturation_temperature("thol", 0.05)["T"]
1.11549918...
)doc";

constexpr const char* kDensityDoc = R"doc(The density at reduced temperature T* and pressure p* = p sigma^3/eps in the
stable phase of equation eos, as constant-pressure simulations need it: the
root of p(rho*) = p* on the liquid branch if p* is above the saturation
pressure at T*, on the vapour branch if below, the single root at or above
T_c. Returns a dict (the columns of `ljstate density --tsv`):

  rho    reduced density rho* = rho sigma^3 of the stable phase
  phase  "liquid", "vapour", "supercritical" (T* >= T_c), or "saturated"
         where p* is the saturation pressure to the rounding that the
         equilibrium check allows at that state (see the README). There rho
         is the saturated liquid's density (ljstate prints two rows,
         "saturated liquid" and "saturated vapour"); the vapour's is
         fdravel.saturation(eos, T)["rho_vap"].

Floats give a float and a str; T* <= 0, p* <= 0 or no density up to
rho* = 1.2 with that pressure raise ValueError with the message of ljstate.
Arrays (T and p broadcast together by NumPy's rules) give a float array and
an array of str; where there is no density, rho is NaN (NumPy's convention
for missing values) and phase is "". The loop runs in C++ with the
interpreter lock released.

>>> fdravel.density("kn", 0.8, 0.1)["phase"]
'liquid'
)doc";

constexpr const char* kCoexistenceDoc = R"doc(The vapour-liquid coexistence curve of equation eos: `points` saturation
states (at least 2) from T* = 0.7 (or the lowest temperature above it where
the equation has both phases) up to its critical point, finer toward T_c
(evenly spaced in (1 - T*/T_c)^(1/2)). The last row is the critical point
itself, with rho_liq = rho_vap = rho_c and dh_vap = 0.

Returns a dict of float arrays, the columns of `ljstate coexistence --tsv`:
T (T*), p_sat (p*), rho_liq, rho_vap (rho*), dh_vap (eps per atom), mu_sat
(eps), and the two spinodal densities rho_spin_liq and rho_spin_vap at each
T*, for plots. An equation without coexistence somewhere on the way raises
ValueError saying where; a partial curve is never returned.
)doc";

py::str Text(std::string_view s) { return py::str(s.data(), s.size()); }

constexpr std::array<std::string_view, 5> kSaturationKeys = {"p_sat", "rho_liq", "rho_vap", "dh_vap", "mu_sat"};

// exact=True: the full iterative solver instead of the superancillary tables.
fdravel::phase::Solver SolverFor(bool exact) { return exact ? fdravel::phase::Solver::Exact : fdravel::phase::Solver::Tables; }

std::array<double, 5> SaturationColumns(const fdravel::phase::SaturationState& s) {
    return {s.p, s.rhoLiq, s.rhoVap, s.dhVap, s.mu};
}

// The saturation state at each temperature (byPressure false) or at each
// vapour pressure (true; then the dict also has "T", the saturation
// temperature, first). A scalar gives floats and raises ValueError where
// there is no state; an array gives arrays, NaN there.
py::dict SaturationStates(const fdravel::eos::Equation& eq, py::handle value, fdravel::phase::Solver solver,
                          bool byPressure) {
    const char* const name = byPressure ? "p" : "T";
    RequireRealArgument(value, name);
    const auto solve = [&](double x) {
        return byPressure ? fdravel::phase::SaturationAtPressure(eq, x, solver) : fdravel::phase::Saturation(eq, x, solver);
    };
    py::dict result;
    if (IsScalarNumber(value)) {
        const double x = py::cast<double>(value);
        if (byPressure) fdravel::RequirePositivePressure(x, NumberRepr(value));
        else fdravel::RequirePositiveTemperature(x, NumberRepr(value));
        const fdravel::phase::SaturationState state = solve(x);
        if (byPressure) result["T"] = state.T;
        const std::array<double, 5> v = SaturationColumns(state);
        for (std::size_t k = 0; k < v.size(); ++k) result[Text(kSaturationKeys[k])] = v[k];
        return result;
    }
    const BroadcastArguments<1> in = Broadcast<1>({value});
    py::array_t<double> temperatures = NewArray(in.shape);
    double* const outT = temperatures.mutable_data();
    std::vector<py::array_t<double>> columns = NewArrays(kSaturationKeys.size(), in.shape);
    std::array<double*, kSaturationKeys.size()> out{};
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = columns[k].mutable_data();
    RunWithoutLock([&] {
        in.ForEachPoint([&](py::ssize_t i, const std::array<double, 1>& x) {
            std::array<double, 5> v;
            v.fill(NAN);
            outT[i] = NAN;
            if (std::isfinite(x[0]) && x[0] > 0) {
                try {
                    const fdravel::phase::SaturationState state = solve(x[0]);
                    outT[i] = state.T;
                    v = SaturationColumns(state);
                } catch (const fdravel::Error&) {
                    // No saturation state here: NaN.
                }
            }
            for (std::size_t k = 0; k < v.size(); ++k) out[k][i] = v[k];
        });
    });
    if (byPressure) result["T"] = temperatures;
    for (std::size_t k = 0; k < columns.size(); ++k) result[Text(kSaturationKeys[k])] = columns[k];
    return result;
}

py::dict Density(const fdravel::eos::Equation& eq, py::handle Tvalue, py::handle pValue, fdravel::phase::Solver solver) {
    RequireRealArgument(Tvalue, "T");
    RequireRealArgument(pValue, "p");
    py::dict result;
    if (IsScalarNumber(Tvalue) && IsScalarNumber(pValue)) {
        const double T = py::cast<double>(Tvalue);
        const double p = py::cast<double>(pValue);
        fdravel::RequirePositiveTemperature(T, NumberRepr(Tvalue));
        fdravel::RequirePositivePressure(p, NumberRepr(pValue));
        const fdravel::phase::DensityResult d = fdravel::phase::DensityFromPressure(eq, T, p, solver);
        result["rho"] = d.rho;
        result["phase"] = Text(fdravel::phase::PhaseKey(d.phase));
        return result;
    }
    const BroadcastArguments<2> in = Broadcast<2>({Tvalue, pValue});
    py::array_t<double> rho = NewArray(in.shape);
    // Index into the phase names below; the last one, "", where there is no density.
    constexpr std::array kPhases = {fdravel::phase::Phase::Liquid, fdravel::phase::Phase::Vapour, fdravel::phase::Phase::Supercritical,
                                    fdravel::phase::Phase::Saturated};
    py::array_t<std::int8_t> phaseIndex(in.shape);
    double* rhoOut = rho.mutable_data();
    std::int8_t* phaseOut = phaseIndex.mutable_data();
    RunWithoutLock([&] {
        in.ForEachPoint([&](py::ssize_t i, const std::array<double, 2>& x) {
            const double T = x[0], p = x[1];
            rhoOut[i] = NAN;
            phaseOut[i] = static_cast<std::int8_t>(kPhases.size());
            if (!(std::isfinite(T) && T > 0)) return;
            try {
                const fdravel::phase::DensityResult d = fdravel::phase::DensityFromPressure(eq, T, p, solver);
                rhoOut[i] = d.rho;
                for (std::size_t k = 0; k < kPhases.size(); ++k) {
                    if (kPhases[k] == d.phase) phaseOut[i] = static_cast<std::int8_t>(k);
                }
            } catch (const fdravel::Error&) {
                // No density here: NaN and "".
            }
        });
    });
    py::list names;
    for (fdravel::phase::Phase ph : kPhases) names.append(Text(fdravel::phase::PhaseKey(ph)));
    names.append(py::str(""));
    py::module_ np = py::module_::import("numpy");
    result["rho"] = rho;
    result["phase"] = np.attr("array")(names)[phaseIndex];
    return result;
}

py::dict Coexistence(const fdravel::eos::Equation& eq, int points, fdravel::phase::Solver solver) {
    std::vector<fdravel::phase::CoexistenceRow> rows;
    {
        py::gil_scoped_release unlocked;
        rows = fdravel::phase::CoexistenceCurve(eq, points, solver);
    }
    constexpr std::array<std::string_view, 8> kKeys = {"T",      "p_sat",  "rho_liq",      "rho_vap",
                                                       "dh_vap", "mu_sat", "rho_spin_liq", "rho_spin_vap"};
    const std::vector<py::ssize_t> shape{static_cast<py::ssize_t>(rows.size())};
    std::array<py::array_t<double>, kKeys.size()> columns;
    for (auto& c : columns) c = NewArray(shape);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const fdravel::phase::CoexistenceRow& r = rows[i];
        const std::array<double, kKeys.size()> v = {r.sat.T,     r.sat.p,  r.sat.rhoLiq, r.sat.rhoVap,
                                                    r.sat.dhVap, r.sat.mu, r.rhoSpinLiq, r.rhoSpinVap};
        for (std::size_t k = 0; k < v.size(); ++k) columns[k].mutable_data()[i] = v[k];
    }
    py::dict result;
    for (std::size_t k = 0; k < kKeys.size(); ++k) result[Text(kKeys[k])] = columns[k];
    return result;
}

}  // namespace

void DefinePhase(py::module_& m) {
    py::object criticalType = py::module_::import("collections").attr("namedtuple")("CriticalPoint", "Tc rhoc pc");
    criticalType.attr("__module__") = "fdravel";
    criticalType.attr("__doc__") =
        "The critical point of an equation in reduced units: T_c*, rho_c*, p_c*; see fdravel.critical().";
    m.attr("CriticalPoint") = criticalType;

    m.def(
        "critical",
        [criticalType](std::string_view name, bool exact) {
            const fdravel::eos::Equation& eq = EquationByName(name);
            fdravel::phase::CriticalPoint c;
            {
                py::gil_scoped_release unlocked;
                c = fdravel::phase::FindCriticalPoint(eq, SolverFor(exact));
            }
            return criticalType(c.T, c.rho, c.p);
        },
        py::arg("eos"), py::kw_only(), py::arg("exact") = false, kCriticalDoc);
    m.def(
        "saturation",
        [](std::string_view name, py::object T, bool exact) {
            return SaturationStates(EquationByName(name), T, SolverFor(exact), false);
        },
        py::arg("eos"), py::arg("T"), py::kw_only(), py::arg("exact") = false, kSaturationDoc);
    m.def(
        "saturation_temperature",
        [](std::string_view name, py::object p, bool exact) {
            return SaturationStates(EquationByName(name), p, SolverFor(exact), true);
        },
        py::arg("eos"), py::arg("p"), py::kw_only(), py::arg("exact") = false, kSaturationTemperatureDoc);
    m.def(
        "density",
        [](std::string_view name, py::object T, py::object p, bool exact) {
            return Density(EquationByName(name), T, p, SolverFor(exact));
        },
        py::arg("eos"), py::arg("T"), py::arg("p"), py::kw_only(), py::arg("exact") = false, kDensityDoc);
    m.def(
        "coexistence",
        [](std::string_view name, int points, bool exact) {
            return Coexistence(EquationByName(name), points, SolverFor(exact));
        },
        py::arg("eos"), py::arg("points") = 100, py::kw_only(), py::arg("exact") = false, kCoexistenceDoc);
}

}  // namespace fdravel_py
