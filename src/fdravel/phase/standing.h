// The standing of a state (T*, rho*) for an equation of state: the
// equilibrium phase there, the stability of the homogeneous fluid the
// equation computes there, and whether the state lies inside the range the
// equation's authors state.
//
// The rules, in this order:
//  1. The solid (full Lennard-Jones potential, solid_fluid.h): rho* at or
//     above the solid's density at melting is `solid`; at or above the
//     fluid's density at freezing, `fluid-solid`. Both `metastable`: the
//     equation extrapolates a fluid there. Below the triple point the two
//     densities are those at the triple point (the solid coexists with the
//     vapour there; Eqs. 20 and 21 are not extrapolated, they turn over below
//     T* = 0.55).
//  2. At or above the equation's own T_c: `supercritical`, `stable`.
//  3. Below T_c, against the equation's saturation and outer spinodals: at or
//     below the saturated vapour's density `vapour`, at or above the
//     saturated liquid's `liquid`; between binodal and spinodal `two-phase`
//     and `metastable`; from spinodal to spinodal (both included) `two-phase`
//     and `unstable` (thol's island of positive slope inside the loop
//     included).
//  4. Below the triple temperature the liquid is `metastable` (supercooled);
//     the vapour keeps rule 3 against the extrapolated saturation (the
//     sublimation line is not modelled).
//  5. Otherwise `stable`.
// in_range: T_min <= T* <= T_max, rho* <= rho_max and p* <= p_max of the
// equation's range (models::ValidityRange).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "fdravel/phase/phase_errors.h"
#include "fdravel/eos/registry.h"

namespace fdravel::phase {

namespace superancillary {
struct Table;
}

enum class StandingPhase { kVapour, kLiquid, kSupercritical, kTwoPhase, kFluidSolid, kSolid };
enum class Stability { kStable, kMetastable, kUnstable };

// "vapour", "liquid", "supercritical", "two-phase", "fluid-solid", "solid".
std::string_view PhaseName(StandingPhase p);
// "stable", "metastable", "unstable".
std::string_view StabilityName(Stability s);

struct Standing {
    StandingPhase phase;
    Stability stability;
    bool inRange;
};

// What bounds the fluid phases of eq at one T* below its T_c: the saturated
// densities and the outer spinodals. The classification reads them here and
// nowhere else. near, the bounds at another temperature, may start the
// saturation solve (the result is the same checked equilibrium). Throws
// NoCoexistence where the equation has no checked equilibrium at T*.
struct VapourLiquidBounds {
    double rhoVap, rhoLiq;            // saturated vapour and liquid
    double spinodalVap, spinodalLiq;  // the outer spinodals
};
VapourLiquidBounds FindVapourLiquidBounds(const eos::Equation& eq, double T,
                                          const VapourLiquidBounds* near = nullptr);

// Whether the solid-fluid boundary of the full Lennard-Jones potential
// (solid_fluid.h) applies to eq; an equation of another potential is
// classified vapour-liquid only until its solid boundary is known. Every
// equation of the registry models the full potential.
bool HasFullPotentialSolid(const eos::Equation& eq);

// The standing of many states of one equation. The vapour-liquid bounds
// depend on T* alone and cost a saturation solve: the evaluator finds them
// once for each run of states at the same T* (as along an isotherm), and only
// when a state needs them. Where the equation's superancillary table covers
// T*, its densities (before the two evaluations that check and publish them)
// decide every state farther than kTableBand (relative) from all four: the
// table and the published densities both agree with the equation's binary128
// solution to 1e-9 or better (tests/superancillary_test.cpp), far inside the
// band, so the answer is the one the checked bounds give, and a batch spread
// over many temperatures pays the checks only for states close to a
// boundary. Not for several threads at once.
class StandingEvaluator {
public:
    // Finds the equation's critical point (computed once per equation).
    explicit StandingEvaluator(const eos::Equation& eq);

    // p is the equation's p* at (T*, rho*), for the range's pressure bound.
    // Throws NoCoexistence where the state needs the vapour-liquid bounds and
    // the equation has none at T*, or no finite isotherm there (the message
    // names eq and T*), InvalidState
    // for T* <= 0, rho* < 0 or either not finite.
    Standing operator()(double T, double rho, double p);
    // The same with p* from the equation (eos::EvaluationError where it has
    // no finite value).
    Standing operator()(double T, double rho);

    const eos::Equation& equation() const { return *eq_; }

    // How close (relative) to a density of the table a state must lie for
    // the checked bounds to decide it.
    static constexpr double kTableBand = 1e-5;

private:
    const VapourLiquidBounds& BoundsAt(double T);
    // The table's densities at T*, or nullptr where the table does not hold
    // (outside it, or where its spinodals do not).
    const VapourLiquidBounds* TableBoundsAt(double T);

    const eos::Equation* eq_;
    double Tc_;
    bool solid_;
    double solidT_ = 0;  // freezing_ and melting_ hold for this T* (0: none yet)
    double freezing_ = 0, melting_ = 0;
    double lastT_ = 0;  // bounds_ (or failure_) hold for this T* once hasBounds_
    bool hasBounds_ = false;
    std::optional<VapourLiquidBounds> bounds_;
    std::optional<VapourLiquidBounds> lastFound_;  // the last bounds found, at any T*
    std::string failure_;  // why NoCoexistence at lastT_, when !bounds_
    const superancillary::Table* table_;  // the equation's table, or nullptr
    double tableT_ = 0;  // tableBounds_ holds for this T* once hasTableBounds_
    bool hasTableBounds_ = false;
    std::optional<VapourLiquidBounds> tableBounds_;
};

// The stability of the vapour-liquid equilibrium of eq at T*: metastable
// below the triple point (where the solid is the stable phase) for the full
// potential, else stable.
Stability SaturationStability(const eos::Equation& eq, double T);

// The standing of one state (a fresh evaluator).
Standing FindStanding(const eos::Equation& eq, double T, double rho);

}  // namespace fdravel::phase
