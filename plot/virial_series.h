// The series of the low-density plots: Brown's characteristic curves of each
// equation (virial/characteristic_curves.h) in the p*-T* or the T*-rho*
// plane, and each equation's second or third virial coefficient against T*
// with the exact one of its pair potential (virial/exact_virial.h).
//
// The curves plot: one colour per equation (the registry's), one line style
// per curve (Zeno solid, Boyle dashed, Joule-Thomson inversion dash-dotted,
// Amagat dotted), each equation's own coexistence curve thin for
// orientation (its vapour pressure on the p*-T* plane, its binodal on the
// T*-rho* plane), and the exact zero-density ends of the curves
// (virial::ExactLandmarks) of each potential drawn as black diamonds (open
// for the truncated and shifted potential) on the T* axis: at rho* = 0 on
// the T*-rho* plane, at the bottom of the p* axis (kCurvesPressureFloor) on
// the p*-T* plane, which is logarithmic in both and cuts the curves there.
// T* (the request's sweep) is logarithmic on both planes.
//
// The virial plot: each equation's B2 or B3 over the request's sweep of T*
// (geometric, Request::points of them) in its colour; the exact one of each
// potential in black (beaded for the truncated and shifted potential), where
// it is defined (0.3 <= T* <= 1000).
#pragma once

#include <functional>

#include "plot/plot_request.h"
#include "plot/series.h"

namespace plot {

// The lowest p* of the curves' p*-T* plane: where the curves are cut and
// their exact zero-density ends are marked.
inline constexpr double kCurvesPressureFloor = 1e-3;

// step is called before each piece of work; what it throws (Cancelled) ends
// the calculation. An equation whose curves cannot be traced is named in
// plot.errors; a curve that has no zero-density end, or whose condition also
// holds off it, in plot.notes.
void CharacteristicCurvesPlot(const Request& request, Plot& plot, const std::function<void()>& step);

void VirialCoefficientPlot(const Request& request, Plot& plot, const std::function<void()>& step);

// The axis titles of the virial plots.
inline constexpr const char* kB2Title = "B_2* = B_2/σ³";
inline constexpr const char* kB3Title = "B_3* = B_3/σ⁶";

}  // namespace plot
