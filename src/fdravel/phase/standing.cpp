#include "fdravel/phase/standing.h"

#include "fdravel/common/number_text.h"
#include "fdravel/phase/superancillary.h"

#include <cmath>

#include "fdravel/phase/critical_point.h"
#include "fdravel/eos/properties.h"
#include "fdravel/phase/saturation_solver.h"
#include "fdravel/phase/solid_fluid.h"

namespace fdravel::phase {
namespace {

// Whether rho lies farther than the band from every density of b.
bool ClearOf(const VapourLiquidBounds& b, double rho, double band) {
    for (double x : {b.rhoVap, b.rhoLiq, b.spinodalVap, b.spinodalLiq}) {
        if (std::fabs(rho - x) <= band * x) return false;
    }
    return true;
}

void RequireState(double T, double rho) {
    if (!std::isfinite(T) || T <= 0) throw InvalidState("T* = " + ShortestText(T) + " is not a positive number");
    if (!std::isfinite(rho) || rho < 0) throw InvalidState("rho* = " + ShortestText(rho) + " is not a density");
}

}  // namespace

std::string_view PhaseName(StandingPhase p) {
    switch (p) {
        case StandingPhase::kVapour: return "vapour";
        case StandingPhase::kLiquid: return "liquid";
        case StandingPhase::kSupercritical: return "supercritical";
        case StandingPhase::kTwoPhase: return "two-phase";
        case StandingPhase::kFluidSolid: return "fluid-solid";
        case StandingPhase::kSolid: break;
    }
    return "solid";
}

std::string_view StabilityName(Stability s) {
    switch (s) {
        case Stability::kStable: return "stable";
        case Stability::kMetastable: return "metastable";
        case Stability::kUnstable: break;
    }
    return "unstable";
}

VapourLiquidBounds FindVapourLiquidBounds(const eos::Equation& eq, double T, const VapourLiquidBounds* near) {
    const CriticalPoint c = FindCriticalPoint(eq);
    if (T >= c.T) throw AboveCritical(eq.Name(), T, c.T);
    // The superancillary tables: the checked state at the cost of two
    // evaluations of the equation, the outer spinodals with it.
    if (const superancillary::Table* table = superancillary::TableFor(eq)) {
        if (const auto t = superancillary::StateFromTable(eq, *table, T, c)) {
            return {t->sat.rhoVap, t->sat.rhoLiq, t->spinVap, t->spinLiq};
        }
    }
    // Otherwise one scan of the isotherm gives the spinodals and starts the
    // saturation solve; Newton's method from a neighbouring equilibrium is
    // tried first.
    const detail::Branches b = detail::BranchesOrThrow(eq, T, c);
    std::optional<SaturationState> s;
    std::string whyNot;
    if (near) s = detail::SaturationByNewton(eq, T, near->rhoLiq, near->rhoVap, c, b, whyNot);
    if (!s) s = detail::SaturationFromSpinodals(eq, T, c, b);
    return {s->rhoVap, s->rhoLiq, b.spin.rhoVap, b.spin.rhoLiq};
}

bool HasFullPotentialSolid(const eos::Equation& eq) { return eq.info.potential == models::Potential::kFull; }

StandingEvaluator::StandingEvaluator(const eos::Equation& eq)
    : eq_(&eq), Tc_(FindCriticalPoint(eq).T), solid_(HasFullPotentialSolid(eq)), table_(superancillary::TableFor(eq)) {}

const VapourLiquidBounds* StandingEvaluator::TableBoundsAt(double T) {
    if (!hasTableBounds_ || T != tableT_) {
        tableT_ = T;
        hasTableBounds_ = true;
        tableBounds_.reset();
        // The temperatures FindVapourLiquidBounds takes from the table.
        if (table_ && T >= table_->Tmin && T < table_->Tc) {
            const superancillary::Values v = superancillary::Evaluate(*table_, T);
            if (!std::isnan(v.spinLiq)) tableBounds_ = VapourLiquidBounds{v.rhoVap, v.rhoLiq, v.spinVap, v.spinLiq};
        }
    }
    return tableBounds_ ? &*tableBounds_ : nullptr;
}

const VapourLiquidBounds& StandingEvaluator::BoundsAt(double T) {
    if (!hasBounds_ || T != lastT_) {
        lastT_ = T;
        hasBounds_ = true;
        failure_.clear();
        try {
            bounds_ = FindVapourLiquidBounds(*eq_, T, lastFound_ ? &*lastFound_ : nullptr);
            lastFound_ = bounds_;
        } catch (const NoCoexistence& e) {
            bounds_.reset();
            failure_ = e.reason;
        } catch (const Error& e) {
            // The isotherm has no finite value somewhere (T* far outside any
            // range): no bounds at this T* either.
            bounds_.reset();
            failure_ = e.Message();
        }
    }
    if (!bounds_) throw NoCoexistence(eq_->Name(), T, failure_);
    return *bounds_;
}

Standing StandingEvaluator::operator()(double T, double rho, double p) {
    RequireState(T, rho);
    const bool inRange = models::InsideRange(eq_->info.range, T, rho, p);
    const bool belowTriple = solid_ && T < kTripleTemperature;
    if (solid_) {
        if (T != solidT_) {
            const double Ts = belowTriple ? kTripleTemperature : T;
            freezing_ = FreezingDensity(Ts);
            melting_ = MeltingDensity(Ts);
            solidT_ = T;
        }
        if (rho >= melting_) return {StandingPhase::kSolid, Stability::kMetastable, inRange};
        if (rho >= freezing_) return {StandingPhase::kFluidSolid, Stability::kMetastable, inRange};
    }
    if (T >= Tc_) return {StandingPhase::kSupercritical, Stability::kStable, inRange};
    // The checked bounds once found at this T* (or why there are none);
    // else the table's where the state lies clear of them.
    const VapourLiquidBounds* table = hasBounds_ && T == lastT_ ? nullptr : TableBoundsAt(T);
    const VapourLiquidBounds& b = table && ClearOf(*table, rho, kTableBand) ? *table : BoundsAt(T);
    if (rho <= b.rhoVap) return {StandingPhase::kVapour, Stability::kStable, inRange};
    if (rho >= b.rhoLiq) return {StandingPhase::kLiquid, belowTriple ? Stability::kMetastable : Stability::kStable, inRange};
    if (rho < b.spinodalVap || rho > b.spinodalLiq) return {StandingPhase::kTwoPhase, Stability::kMetastable, inRange};
    return {StandingPhase::kTwoPhase, Stability::kUnstable, inRange};
}

Standing StandingEvaluator::operator()(double T, double rho) {
    RequireState(T, rho);
    return (*this)(T, rho, eos::Pressure(*eq_, T, rho));
}

Stability SaturationStability(const eos::Equation& eq, double T) {
    return HasFullPotentialSolid(eq) && T < kTripleTemperature ? Stability::kMetastable : Stability::kStable;
}

Standing FindStanding(const eos::Equation& eq, double T, double rho) { return StandingEvaluator(eq)(T, rho); }

}  // namespace fdravel::phase
