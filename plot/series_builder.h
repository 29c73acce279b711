// The series of every kind of plot, computed from the equations of state
// (eos/) and the phase-equilibrium solver (phase/). No Qt: the window only
// draws what this returns, and the export mode writes it.
//
// By default every curve shows the equilibrium system: the stable fluid, and
// inside the vapour-liquid two-phase region the two coexisting phases (the
// tie line at p_sat on an isotherm or isobar; on an isochore or a property
// curve the lever rule's values, phase/two_phase.h, dash-dotted, where the
// property has one). With Request::showUnstable the homogeneous fluid's
// continuation is drawn too, styled by state: metastable (dashed) between
// binodal and spinodal and beyond the density at freezing, unstable (dotted)
// between the two spinodals (thol's stable-looking island in there too). The
// binodal and spinodal densities are points of the curves, so that the
// styles meet exactly there.
//
// A state point where an equation has no finite value leaves a gap: the
// curve goes on as a new piece of the same name. An equation that cannot
// give a curve at all (no coexistence) is named in Plot::errors.
#pragma once

#include <atomic>
#include <exception>
#include <functional>

#include "plot/plot_request.h"
#include "plot/series.h"

namespace plot {

// The calculation was called off by its BuildControl.
class Cancelled : public std::exception {
public:
    const char* what() const noexcept override { return "cancelled"; }
};

struct BuildControl {
    const std::atomic<bool>* cancel = nullptr;      // checked at every point
    std::function<void(double fraction)> progress;  // 0 .. 1, now and then
};

// Throws Cancelled when called off; RequestError for a request without
// equations or values.
Plot BuildPlot(const Request& request, const BuildControl& control = {});

// The axis titles: symbol and reduced unit.
inline constexpr const char* kDensityTitle = "ρ* = ρσ³";
inline constexpr const char* kTemperatureTitle = "T* = kT/ε";
inline constexpr const char* kPressureTitle = "p* = pσ³/ε";
inline constexpr const char* kEnergyTitle = "E* = E/(Nε)";
inline constexpr const char* kVapourPressureTitle = "p_sat* = p_sat·σ³/ε";

}  // namespace plot
