// fdravel.critical, saturation, density and coexistence: the phase-equilibrium
// solver (phase/) for any equation of the registry.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "fdravel/common/fluid_state_checks.h"
#include "fdravel/phase/coexistence.h"
#include "fdravel/phase/critical_point.h"
#include "fdravel/phase/density_from_pressure.h"
#include "fdravel/phase/saturation.h"
#include "fdravel/phase/saturation_pressure.h"
#include "fdravel/phase/standing.h"
#include "python/bindings.h"
#include "python/call_arguments.h"
#include "python/pointwise.h"
#include "python/state_arguments.h"
#include "python/units_arguments.h"

namespace py = pybind11;

namespace fdravel_py {
namespace {

constexpr const char* kCriticalDoc = R"doc(The vapour-liquid critical point of equation eos, as the named tuple
CriticalPoint(Tc, rhoc, pc): reduced temperature T_c* = kT_c/eps, density
rho_c* = rho_c sigma^3 and pressure p_c* = p_c sigma^3/eps. It is the true
critical point, the highest temperature with an unstable density, where the
two spinodal branches meet; the same numbers as `ljstate critical --tsv`.

With substance="argon" (or epsilon_k=, sigma=, molar_mass=; see
fdravel.substances()) Tc is in K, rhoc in mol/L and pc in MPa, as
`ljstate critical --substance argon --tsv` gives them.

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
  stability  "stable", or "metastable" below the triple point T* = 0.694,
           where the solid is the stable phase (ljstate's last column)

The state comes from the equation's superancillary table (Chebyshev
expansions generated in binary128, checked like every solver state) where it
covers T; exact=True asks the full iterative solver instead, as do
critical, density and coexistence.

A float T gives floats; T at or above T_c, T* <= 0, or a temperature where
the equation has no coexistence raises ValueError with ljstate's message,
e.g. "kn: T* = 1.4 is at or above the critical temperature T_c = ...".
An array T gives arrays of its shape, NaN (stability "") where there is no
saturation state (NumPy's convention for missing values); the loop runs in
C++ with the interpreter lock released.

With substance="argon" (or epsilon_k=, sigma=, molar_mass=) T is in K,
p_sat in MPa, the densities in mol/L, dh_vap and mu_sat in J/mol.
)doc";

constexpr const char* kSaturationTemperatureDoc = R"doc(Vapour-liquid equilibrium of equation eos at vapour pressure p* = p sigma^3/eps
below its critical pressure: the temperature T* at which the equation's
saturation pressure is p*, and the state there. Returns a dict with "T" and
the keys of saturation(): p_sat (equal to p to a few units in the last
place), rho_liq, rho_vap, dh_vap, mu_sat, stability; the same numbers as
`ljstate saturation --pressure --tsv`.

A float p gives floats; p at or above p_c, p* <= 0, or below the vapour
pressure at the lowest temperature the equation covers raises ValueError
with ljstate's message. An array p gives arrays of its shape, NaN (stability
"") where there is no state.

With substance="argon" (or epsilon_k=, sigma=, molar_mass=) p is in MPa and
the results in the units of saturation().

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

Returns a dict of arrays, the columns of `ljstate coexistence --tsv`: T
(T*), p_sat (p*), rho_liq, rho_vap (rho*), dh_vap (eps per atom), mu_sat
(eps), the two spinodal densities rho_spin_liq and rho_spin_vap at each T*,
for plots, and stability (str, as saturation gives it). An equation without
coexistence somewhere on the way raises ValueError saying where; a partial
curve is never returned. points is an int from 2 to 10000, as ljstate takes
it; Ctrl-C stops a long curve. With substance="argon" (or epsilon_k=,
sigma=, molar_mass=) the columns are in K, MPa, mol/L and J/mol.
)doc";

py::str Text(std::string_view s) { return py::str(s.data(), s.size()); }

using fdravel::units::Dimension;

// exact=True: the full iterative solver instead of the superancillary tables.
fdravel::phase::Solver SolverFor(bool exact) { return exact ? fdravel::phase::Solver::Exact : fdravel::phase::Solver::Tables; }

// The columns of a saturation state and their dimensions.
constexpr std::array<std::string_view, 5> kSaturationKeys = {"p_sat", "rho_liq", "rho_vap", "dh_vap", "mu_sat"};
constexpr std::array<Dimension, 5> kSaturationDimensions = {Dimension::kPressure, Dimension::kMolarDensity,
                                                            Dimension::kMolarDensity, Dimension::kMolarEnergy,
                                                            Dimension::kMolarEnergy};

std::array<double, 5> SaturationColumns(const fdravel::phase::SaturationState& s, const OptionalParameters& si) {
    const std::array<double, 5> reduced = {s.p, s.rhoLiq, s.rhoVap, s.dhVap, s.mu};
    std::array<double, 5> out;
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = Out(kSaturationDimensions[k], reduced[k], si);
    return out;
}

const std::vector<std::string_view> kStabilityNames = {
    fdravel::phase::StabilityName(fdravel::phase::Stability::kStable),
    fdravel::phase::StabilityName(fdravel::phase::Stability::kMetastable),
    fdravel::phase::StabilityName(fdravel::phase::Stability::kUnstable)};

std::vector<Parameter> WithUnits(std::vector<Parameter> parameters) {
    for (const Parameter& p : UnitParameters()) parameters.push_back(p);
    return parameters;
}

// The saturation state at each temperature T (byPressure false) or at each
// vapour pressure p (true; then the result also has "T", the saturation
// temperature, first), with the state's stability.
py::object SaturationStates(const Arguments& a, bool byPressure) {
    const fdravel::eos::Equation& eq = a.Equation("eos");
    const fdravel::phase::Solver solver = SolverFor(a.Flag("exact"));
    const OptionalParameters si = ParametersFor(UnitsOf(a), eq);
    std::vector<ResultColumn> columns;
    if (byPressure) columns.push_back(FloatColumn("T"));
    for (std::string_view key : kSaturationKeys) columns.push_back(FloatColumn(key));
    columns.push_back(TextColumn("stability", kStabilityNames));
    const std::size_t first = byPressure ? 1 : 0;
    return MapPoints<1>({a.Reals(byPressure ? "p" : "T")}, columns, [&](const Point<1>& point, PointRow& row) {
        const fdravel::phase::SaturationState state =
            byPressure ? fdravel::phase::SaturationAtPressure(eq, ReducedPressure(point.x[0], point.texts[0], si), solver)
                       : fdravel::phase::Saturation(eq, ReducedTemperature(point.x[0], point.texts[0], si), solver);
        if (byPressure) row.Float(0, Out(Dimension::kTemperature, state.T, si));
        const std::array<double, 5> v = SaturationColumns(state, si);
        for (std::size_t k = 0; k < v.size(); ++k) row.Float(first + k, v[k]);
        row.Text(first + v.size(), CodeOf(kStabilityNames, fdravel::phase::StabilityName(
                                                               fdravel::phase::SaturationStability(eq, state.T))));
    });
}

py::object Density(const Arguments& a) {
    const fdravel::eos::Equation& eq = a.Equation("eos");
    const fdravel::phase::Solver solver = SolverFor(a.Flag("exact"));
    std::vector<std::string_view> phases;
    for (fdravel::phase::Phase ph : {fdravel::phase::Phase::Liquid, fdravel::phase::Phase::Vapour,
                                     fdravel::phase::Phase::Supercritical, fdravel::phase::Phase::Saturated}) {
        phases.push_back(fdravel::phase::PhaseKey(ph));
    }
    return MapPoints<2>({a.Reals("T"), a.Reals("p")}, {FloatColumn("rho"), TextColumn("phase", phases)},
                        [&](const Point<2>& point, PointRow& row) {
                            const double T = point.x[0], p = point.x[1];
                            fdravel::RequirePositiveTemperature(T, point.texts[0]);
                            fdravel::RequirePositivePressure(p, point.texts[1]);
                            const fdravel::phase::DensityResult d = fdravel::phase::DensityFromPressure(eq, T, p, solver);
                            row.Float(0, d.rho);
                            row.Text(1, CodeOf(phases, fdravel::phase::PhaseKey(d.phase)));
                        });
}

py::object Coexistence(const Arguments& a) {
    const fdravel::eos::Equation& eq = a.Equation("eos");
    const fdravel::phase::Solver solver = SolverFor(a.Flag("exact"));
    const OptionalParameters si = ParametersFor(UnitsOf(a), eq);
    const int points = static_cast<int>(a.Count("points"));
    const std::vector<fdravel::phase::CoexistenceRow> rows = RunInterruptibly([&](Checkpoint& checkpoint) {
        return fdravel::phase::CoexistenceCurve(eq, points, solver, [&] { checkpoint.Look(); });
    });
    constexpr std::array<std::string_view, 8> kKeys = {"T",      "p_sat",  "rho_liq",      "rho_vap",
                                                       "dh_vap", "mu_sat", "rho_spin_liq", "rho_spin_vap"};
    constexpr std::array<Dimension, 8> kDimensions = {
        Dimension::kTemperature, Dimension::kPressure,    Dimension::kMolarDensity, Dimension::kMolarDensity,
        Dimension::kMolarEnergy, Dimension::kMolarEnergy, Dimension::kMolarDensity, Dimension::kMolarDensity};
    const std::vector<py::ssize_t> shape{static_cast<py::ssize_t>(rows.size())};
    std::vector<py::array_t<double>> columns = NewArrays(kKeys.size(), shape);
    py::list stability;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const fdravel::phase::CoexistenceRow& r = rows[i];
        const std::array<double, kKeys.size()> v = {r.sat.T,     r.sat.p,  r.sat.rhoLiq, r.sat.rhoVap,
                                                    r.sat.dhVap, r.sat.mu, r.rhoSpinLiq, r.rhoSpinVap};
        for (std::size_t k = 0; k < v.size(); ++k) columns[k].mutable_data()[i] = Out(kDimensions[k], v[k], si);
        stability.append(Text(fdravel::phase::StabilityName(fdravel::phase::SaturationStability(eq, r.sat.T))));
    }
    py::dict result;
    for (std::size_t k = 0; k < kKeys.size(); ++k) result[Text(kKeys[k])] = columns[k];
    result["stability"] = py::module_::import("numpy").attr("array")(stability, py::arg("dtype") = "str");
    return result;
}

}  // namespace

void DefinePhase(py::module_& m) {
    py::object criticalType = py::module_::import("collections").attr("namedtuple")("CriticalPoint", "Tc rhoc pc");
    criticalType.attr("__module__") = "fdravel";
    criticalType.attr("__doc__") =
        "The critical point of an equation: T_c, rho_c, p_c (reduced, or SI with substance=...); see "
        "fdravel.critical().";
    m.attr("CriticalPoint") = criticalType;

    DefineFunction(m, "critical",
                   WithUnits({Required("eos", Kind::kEquation), KeywordOnly("exact", Kind::kFlag, "False")}),
                   kCriticalDoc, [criticalType](const Arguments& a) -> py::object {
                       const fdravel::eos::Equation& eq = a.Equation("eos");
                       const fdravel::phase::Solver solver = SolverFor(a.Flag("exact"));
                       const OptionalParameters si = ParametersFor(UnitsOf(a), eq);
                       const fdravel::phase::CriticalPoint c = RunInterruptibly(
                           [&](Checkpoint&) { return fdravel::phase::FindCriticalPoint(eq, solver); });
                       return criticalType(Out(Dimension::kTemperature, c.T, si),
                                           Out(Dimension::kMolarDensity, c.rho, si), Out(Dimension::kPressure, c.p, si));
                   });
    DefineFunction(m, "saturation",
                   WithUnits({Required("eos", Kind::kEquation), Required("T", Kind::kReals),
                              KeywordOnly("exact", Kind::kFlag, "False")}),
                   kSaturationDoc, [](const Arguments& a) { return SaturationStates(a, false); });
    DefineFunction(m, "saturation_temperature",
                   WithUnits({Required("eos", Kind::kEquation), Required("p", Kind::kReals),
                              KeywordOnly("exact", Kind::kFlag, "False")}),
                   kSaturationTemperatureDoc, [](const Arguments& a) { return SaturationStates(a, true); });
    DefineFunction(m, "density",
                   {Required("eos", Kind::kEquation), Required("T", Kind::kReals), Required("p", Kind::kReals),
                    KeywordOnly("exact", Kind::kFlag, "False")},
                   kDensityDoc, Density);
    DefineFunction(m, "coexistence",
                   WithUnits({Required("eos", Kind::kEquation),
                              Count("points", "100", 2, fdravel::phase::kMaxCoexistencePoints),
                              KeywordOnly("exact", Kind::kFlag, "False")}),
                   kCoexistenceDoc, Coexistence);
}

}  // namespace fdravel_py
