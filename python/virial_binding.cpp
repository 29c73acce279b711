// fdravel.virial, virial_exact, virial_landmarks and characteristic_curves:
// the virial coefficients of each equation and of the pair potentials, and
// Brown's characteristic curves (virial/).

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "fdravel/common/fluid_state_checks.h"
#include "fdravel/eos/evaluation_error.h"
#include "fdravel/virial/characteristic_curves.h"
#include "fdravel/virial/equation_virial.h"
#include "fdravel/virial/exact_virial.h"
#include "python/bindings.h"
#include "python/call_arguments.h"
#include "python/interruption.h"
#include "python/pointwise.h"

namespace py = pybind11;

namespace fdravel_py {
namespace {

constexpr const char* kVirialDoc = R"doc(The virial coefficients that equation eos implies at reduced temperature T*:
its alpha_r at zero density expanded as
alpha_r = B2 rho + B3 rho^2/2 + B4 rho^3/3 + ..., so that
Z = 1 + B2 rho + B3 rho^2 + B4 rho^3 + ... (rho* = rho sigma^3; B2 in
sigma^3, B3 in sigma^6, B4 in sigma^9). Returns a dict with B2, B3, B4,
the numbers of `ljstate virial --tsv`.

A float T gives floats; T* <= 0, or a coefficient the equation has no finite
value for, raises ValueError with ljstate's message. An array T gives arrays
of its shape, NaN where there is no value.

>>> fdravel.virial("thol", 1.0)["B2"]
-5.32179658...
)doc";

constexpr const char* kVirialExactDoc = R"doc(The exact second and third virial coefficients of the pair potential
"lj-full" (the full Lennard-Jones potential) or "lj-ts" (truncated at
2.5 sigma and shifted to zero there) at reduced temperature T*, from the
Mayer function's integrals (to far better than 1e-10 relative over
0.3 <= T* <= 1000). Returns a dict with B2, dB2_dT (its derivative in T*)
and B3, as the rows exact-lj-full and exact-lj-ts of `ljstate virial`.

A float T outside 0.3..1000 raises ValueError; an array T gives NaN there.

>>> fdravel.virial_exact("lj-full", 1.0)["B2"]
-5.31574512...
)doc";

constexpr const char* kLandmarksDoc = R"doc(The zero-density ends of the characteristic curves: the Boyle temperature
(B2 = 0), the Joule-Thomson inversion temperature at zero pressure
(B2 = T dB2/dT) and the Amagat temperature (dB2/dT = 0), each the lowest in
0.3 <= T* <= 1000. eos is an equation's short name (from its own B2) or a
potential, "lj-full" or "lj-ts" (exactly). Returns a dict with T_Boyle,
T_JT0 and T_Amagat0, None where there is none; the numbers of
`ljstate virial --landmarks --tsv`.
)doc";

constexpr const char* kCurvesDoc = R"doc(Brown's characteristic curves of equation eos: a dict keyed by "zeno"
(Z = 1), "boyle" ((dZ/drho)_T = 0), "jt-inversion" ((dZ/dT)_p = 0, where the
Joule-Thomson coefficient vanishes) and "amagat" ((dZ/dT)_rho = 0). Each is a
dict:

  T, rho, p     float arrays of the points, from the equation's own
                zero-density landmark (rho = 0, p = 0) to where the curve
                ends; empty where the equation has no landmark for it
  in_range      bool array: the point lies in the equation's stated range
  end           "saturated liquid", "saturated vapour", "freezing line",
                "search limit" (0.3 <= T* <= 1000, rho* <= 1.5),
                "not finite" or "lost" (no solution next to the last point)
  folds         list of (T, rho, "density" or "temperature"): where the
                curve turns back in rho* or in T*
  pressure_maxima  the local maxima of p* along it (one for a fluid that
                follows Brown's rules)
  other_pieces  list of (T, rho): where a scan of the fluid region finds
                the condition holding off the traced curve (the curve splits,
                or has a piece without a zero-density end); empty if none

The points are those of `ljstate curves --tsv`; each meets its condition to
1e-12 of the size of its terms. The tracing runs with the interpreter lock
released.
)doc";

py::str Text(std::string_view s) { return py::str(s.data(), s.size()); }

void RequireFinite(const fdravel::eos::Equation& eq, std::string_view name, double value, double T) {
    if (std::isfinite(value)) return;
    using Kind = fdravel::eos::EvaluationError::Kind;
    throw fdravel::eos::EvaluationError(eq.Name(), name, std::isnan(value) ? Kind::kNotANumber : Kind::kOverflow, T,
                                        0.0);
}

// A function of T* alone with K named results, for a number or an array T
// (pointwise.h).
template <std::size_t K, typename F>
py::object OfTemperature(const Arguments& a, const std::array<std::string_view, K>& keys, F compute) {
    std::vector<ResultColumn> columns;
    for (std::string_view key : keys) columns.push_back(FloatColumn(key));
    return MapPoints<1>({a.Reals("T")}, columns, [&](const Point<1>& point, PointRow& row) {
        fdravel::RequirePositiveTemperature(point.x[0], point.texts[0]);
        const std::array<double, K> v = compute(point.x[0]);
        for (std::size_t k = 0; k < K; ++k) row.Float(k, v[k]);
    });
}

fdravel::virial::Potential PotentialByKey(std::string_view key) {
    const fdravel::models::PotentialInfo* info = fdravel::eos::FindPotential(key);
    if (!info) {
        throw py::value_error("unknown potential '" + fdravel::Quoted(key) + "'; valid: lj-full, lj-ts");
    }
    return info->potential == fdravel::models::Potential::kFull ? fdravel::virial::Potential::kFull
                                                                 : fdravel::virial::Potential::kTruncatedShifted;
}

py::object OrNone(const std::optional<double>& x) { return x ? py::object(py::float_(*x)) : py::object(py::none()); }

std::string_view EndName(const fdravel::virial::CharacteristicCurve& c) {
    switch (c.end) {
        case fdravel::virial::CurveEnd::kSaturation: return c.liquidSide ? "saturated liquid" : "saturated vapour";
        case fdravel::virial::CurveEnd::kFreezing: return "freezing line";
        case fdravel::virial::CurveEnd::kSearchLimit: return "search limit";
        case fdravel::virial::CurveEnd::kNotFinite: return "not finite";
        case fdravel::virial::CurveEnd::kLost: return "lost";
    }
    return "";
}

py::dict Curves(const fdravel::eos::Equation& eq) {
    const std::vector<fdravel::virial::CharacteristicCurve> curves =
        RunInterruptibly([&](Checkpoint&) { return fdravel::virial::CharacteristicCurves(eq); });
    py::dict result;
    for (const fdravel::virial::CharacteristicCurve& c : curves) {
        const std::vector<py::ssize_t> shape{static_cast<py::ssize_t>(c.points.size())};
        std::vector<py::array_t<double>> columns = NewArrays(3, shape);
        py::array_t<bool> inRange(shape);
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            columns[0].mutable_data()[i] = c.points[i].T;
            columns[1].mutable_data()[i] = c.points[i].rho;
            columns[2].mutable_data()[i] = c.points[i].p;
            inRange.mutable_data()[i] = c.points[i].inRange;
        }
        py::list folds;
        for (const fdravel::virial::CurveFold& f : c.folds) {
            folds.append(py::make_tuple(f.T, f.rho, f.inDensity ? "density" : "temperature"));
        }
        py::dict curve;
        curve["T"] = columns[0];
        curve["rho"] = columns[1];
        curve["p"] = columns[2];
        curve["in_range"] = inRange;
        curve["end"] = Text(EndName(c));
        curve["folds"] = folds;
        curve["pressure_maxima"] = c.pressureMaxima;
        py::list pieces;
        for (const fdravel::virial::CurvePiecePoint& q : c.otherPieces) pieces.append(py::make_tuple(q.T, q.rho));
        curve["other_pieces"] = pieces;
        result[Text(fdravel::virial::CurveName(c.kind))] = curve;
    }
    return result;
}

}  // namespace

void DefineVirial(py::module_& m) {
    DefineFunction(m, "virial", {Required("eos", Kind::kEquation), Required("T", Kind::kReals)}, kVirialDoc,
                   [](const Arguments& a) -> py::object {
                       const fdravel::eos::Equation& eq = a.Equation("eos");
                       return OfTemperature<3>(a, {"B2", "B3", "B4"}, [&](double t) {
                           const fdravel::virial::VirialCoefficients b = fdravel::virial::EquationVirial(eq, t);
                           RequireFinite(eq, "B2", b.B2, t);
                           RequireFinite(eq, "B3", b.B3, t);
                           RequireFinite(eq, "B4", b.B4, t);
                           return std::array<double, 3>{b.B2, b.B3, b.B4};
                       });
                   });
    DefineFunction(m, "virial_exact", {Required("potential", Kind::kText), Required("T", Kind::kReals)},
                   kVirialExactDoc, [](const Arguments& a) -> py::object {
                       const fdravel::virial::Potential potential = PotentialByKey(*a.Text("potential"));
                       return OfTemperature<3>(a, {"B2", "dB2_dT", "B3"}, [&](double t) {
                           const fdravel::virial::ExactSecondVirial b = fdravel::virial::ExactB2(potential, t);
                           return std::array<double, 3>{b.B2, b.dB2dT, fdravel::virial::ExactB3(potential, t)};
                       });
                   });
    DefineFunction(m, "virial_landmarks", {Required("eos", Kind::kText)}, kLandmarksDoc,
                   [](const Arguments& a) -> py::object {
                       const std::string name = *a.Text("eos");
                       fdravel::virial::VirialLandmarks l;
                       if (const fdravel::eos::Equation* eq = fdravel::eos::FindEquation(name)) {
                           l = RunInterruptibly([&](Checkpoint&) { return fdravel::virial::EquationLandmarks(*eq); });
                       } else if (fdravel::eos::FindPotential(name)) {
                           const fdravel::virial::Potential potential = PotentialByKey(name);
                           l = RunInterruptibly([&](Checkpoint&) { return fdravel::virial::ExactLandmarks(potential); });
                       } else {
                           throw py::value_error(fdravel::eos::UnknownEquation(name, ", lj-full or lj-ts").Message());
                       }
                       py::dict result;
                       result["T_Boyle"] = OrNone(l.boyle);
                       result["T_JT0"] = OrNone(l.jouleThomson);
                       result["T_Amagat0"] = OrNone(l.amagat);
                       return result;
                   });
    DefineFunction(m, "characteristic_curves", {Required("eos", Kind::kEquation)}, kCurvesDoc,
                   [](const Arguments& a) -> py::object { return Curves(a.Equation("eos")); });
}

}  // namespace fdravel_py
