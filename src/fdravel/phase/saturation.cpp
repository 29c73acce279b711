#include "fdravel/phase/saturation.h"
#include "fdravel/eos/registry.h"

#include <cmath>
#include <limits>
#include <utility>

#include "fdravel/common/number_text.h"
#include "fdravel/phase/branch_density.h"
#include "fdravel/phase/equilibrium_tolerance.h"
#include "fdravel/phase/isotherm_scan.h"
#include "fdravel/eos/properties.h"
#include "fdravel/phase/saturation_guess.h"
#include "fdravel/phase/saturation_solver.h"
#include "fdravel/phase/superancillary.h"

namespace fdravel::phase {
namespace detail {
namespace {

bool OnBranches(double rhoLiq, double rhoVap, const Branches& b) {
    return rhoVap > 0 && rhoVap < b.spin.rhoVap && b.spin.rhoLiq < rhoLiq && rhoLiq <= b.liquidEnd;
}

}  // namespace

Branches BranchesOrThrow(const eos::Equation& eq, double T, const CriticalPoint& c) {
    const IsothermScan scan = ScanIsotherm(eq, T);
    if (scan.signChanges.empty()) {
        throw NoCoexistence(eq.Name(), T, "dp/drho > 0 for all 0 < rho* <= 1.2 (no van der Waals loop)");
    }
    const std::optional<Branches> branches = StableBranches(scan);
    if (!branches) {
        throw NoCoexistence(eq.Name(), T, "dp/drho <= 0 from rho* = " + ShortestText(scan.signChanges.back()) +
                                              " up to the density limit 1.2 (no liquid branch)");
    }
    const Spinodal& s = branches->spin;
    if (!(s.rhoVap < c.rho && c.rho < s.rhoLiq)) {
        throw NoCoexistence(eq.Name(), T, "the unstable densities " + ShortestText(s.rhoVap) + " to " + ShortestText(s.rhoLiq) +
                                              " do not enclose the critical density " + ShortestText(c.rho));
    }
    return *branches;
}

namespace {

// The checks of CheckedState on the two phases.
std::optional<SaturationState> StateIfChecked(double T, const PhaseValues& liq, const PhaseValues& vap,
                                              const CriticalPoint& c, const Branches& b, std::string& whyNot) {
    if (!OnBranches(liq.rho, vap.rho, b)) {
        whyNot = "the densities " + ShortestText(liq.rho) + " and " + ShortestText(vap.rho) + " are not on the two stable branches";
        return std::nullopt;
    }
    if (!(liq.rho > c.rho && c.rho > vap.rho)) {
        whyNot = "the densities " + ShortestText(liq.rho) + " and " + ShortestText(vap.rho) + " do not enclose the critical density";
        return std::nullopt;
    }
    // kappa_T > 0 is dp/drho > 0: both phases mechanically stable.
    if (!(liq.props.kappa_T > 0 && vap.props.kappa_T > 0)) {
        whyNot = "a phase with dp/drho <= 0";
        return std::nullopt;
    }
    const EquilibriumTolerance tol = ToleranceBetween(liq, vap);
    if (!(std::fabs(liq.props.p - vap.props.p) <= tol.p)) {
        whyNot = "unequal pressures " + ShortestText(liq.props.p) + " and " + ShortestText(vap.props.p) + " (rounding allows " +
                 ShortestText(tol.p) + ")";
        return std::nullopt;
    }
    if (!(std::fabs(liq.mu - vap.mu) <= tol.mu)) {
        whyNot = "unequal chemical potentials " + ShortestText(liq.mu) + " and " + ShortestText(vap.mu) + " (rounding allows " +
                 ShortestText(tol.mu) + ")";
        return std::nullopt;
    }
    const SaturationState r{T, vap.props.p, liq.rho, vap.rho, vap.props.h - liq.props.h, vap.mu};
    if (!(r.p > 0 && std::isfinite(r.dhVap) && std::isfinite(r.mu))) {
        whyNot = "no positive finite pressure and enthalpy";
        return std::nullopt;
    }
    return r;
}

// max(|f_p| / tol_p, |f_mu| / tol_mu): at most 1 where the two phases are
// equal to rounding.
double ScaledResidual(const PhaseValues& liq, const PhaseValues& vap) {
    const EquilibriumTolerance tol = ToleranceBetween(liq, vap);
    const double r = std::fmax(std::fabs(liq.props.p - vap.props.p) / tol.p, std::fabs(liq.mu - vap.mu) / tol.mu);
    return std::isnan(r) ? std::numeric_limits<double>::infinity() : r;
}

}  // namespace

std::optional<SaturationState> CheckedState(const eos::Equation& eq, double T, double rhoLiq, double rhoVap,
                                            const CriticalPoint& c, const Branches& b, std::string& whyNot) {
    if (!OnBranches(rhoLiq, rhoVap, b)) {
        whyNot = "the densities " + ShortestText(rhoLiq) + " and " + ShortestText(rhoVap) + " are not on the two stable branches";
        return std::nullopt;
    }
    return StateIfChecked(T, EvaluatePhase(eq, T, rhoLiq), EvaluatePhase(eq, T, rhoVap), c, b, whyNot);
}

std::optional<SaturationState> CheckedStateOf(double T, const PhaseValues& liq, const PhaseValues& vap,
                                              const CriticalPoint& c, const Branches& b, std::string& whyNot) {
    return StateIfChecked(T, liq, vap, c, b, whyNot);
}

std::optional<SaturationState> SaturationByNewton(const eos::Equation& eq, double T, double rhoLiq, double rhoVap,
                                                  const CriticalPoint& c, const Branches& b, std::string& whyNot) {
    if (!OnBranches(rhoLiq, rhoVap, b)) {
        whyNot = "the densities " + ShortestText(rhoLiq) + " and " + ShortestText(rhoVap) + " are not on the two stable branches";
        return std::nullopt;
    }
    PhaseValues L = EvaluatePhase(eq, T, rhoLiq), V = EvaluatePhase(eq, T, rhoVap);
    double residual = ScaledResidual(L, V);
    for (int i = 0; i < 30; ++i) {
        if (!(L.dpdrho > 0 && V.dpdrho > 0)) break;
        // F = (p_L - p_V, mu_L - mu_V), unknowns (rho_L, v = ln rho_V), with
        // dmu/drho = (dp/drho) / rho.
        const double f1 = L.props.p - V.props.p, f2 = L.mu - V.mu;
        const double j11 = L.dpdrho, j12 = -V.dpdrho * V.rho;
        const double j21 = L.dpdrho / L.rho, j22 = -V.dpdrho;
        const double det = j11 * j22 - j12 * j21;
        if (!(std::fabs(det) > 0) || !std::isfinite(det)) break;
        const double dL = (f1 * j22 - f2 * j12) / det;
        const double dv = (j11 * f2 - j21 * f1) / det;
        if (!std::isfinite(dL) || !std::isfinite(dv)) break;
        // What rounding alone could make of the step: F within its tolerance.
        const EquilibriumTolerance tol = ToleranceBetween(L, V);
        const double noiseL = (std::fabs(j22) * tol.p + std::fabs(j12) * tol.mu) / std::fabs(det);
        const double noiseV = (std::fabs(j21) * tol.p + std::fabs(j11) * tol.mu) / std::fabs(det);
        // Where rounding can move the solution by more than a thousandth of
        // the gap between the phases (within 1e-7 to 1e-5 of T_c, as the
        // equation's rounding goes; the ratio grows as (T_c - T)^-2) a step
        // is taken only if rounding cannot explain it, and the start, which
        // the critical scaling makes good there, is kept otherwise; elsewhere
        // Newton polishes down to the rounding itself.
        const bool wellConditioned = noiseL + L.rho * noiseV <= 1e-3 * (L.rho - V.rho);
        const double significant = wellConditioned ? 1.0 / 64 : 1.0;
        if (std::fabs(dL) <= significant * noiseL && std::fabs(dv) <= significant * noiseV) break;
        const double nextL = L.rho - dL, nextV = V.rho * std::exp(-dv);
        if (!OnBranches(nextL, nextV, b)) break;
        PhaseValues nL = EvaluatePhase(eq, T, nextL), nV = EvaluatePhase(eq, T, nextV);
        const double next = ScaledResidual(nL, nV);
        // Once within rounding, a step must still improve the residual.
        if (residual <= 1 && !(next < residual)) break;
        L = nL, V = nV, residual = next;
    }
    return StateIfChecked(T, L, V, c, b, whyNot);
}

namespace {

// The start of Newton's method close to T_c: the equal-area densities of
// the cubic through the spinodals (see SaturationFromSpinodals).
std::pair<double, double> CriticalScalingStart(const Spinodal& s) {
    const double mid = 0.5 * (s.rhoVap + s.rhoLiq), half = 0.5 * (s.rhoLiq - s.rhoVap);
    return {mid + std::sqrt(3.0) * half, mid - std::sqrt(3.0) * half};
}

// The nested solution of SaturationFromSpinodals, polished; throws
// NoCoexistence where g does not change sign.
SaturationState NestedSolution(const eos::Equation& eq, double T, const CriticalPoint& c, const Branches& b) {
    const Spinodal& s = b.spin;
    const double pVapMax = eos::Pressure(eq, T, s.rhoVap);
    const double pLiqMin = eos::Pressure(eq, T, s.rhoLiq);
    const double pLiqEnd = eos::Pressure(eq, T, b.liquidEnd);
    if (!(pLiqMin < pVapMax)) {
        throw NoCoexistence(eq.Name(), T, "the liquid spinodal's pressure " + ShortestText(pLiqMin) +
                                              " is not below the vapour spinodal's " + ShortestText(pVapMax));
    }
    const double pHigh = std::fmin(pVapMax, pLiqEnd);
    if (!(pHigh > 0 && pHigh > pLiqMin)) {
        throw NoCoexistence(eq.Name(), T, "the liquid branch ends at rho* = " + ShortestText(b.liquidEnd) + " below the vapour's pressures");
    }

    double rhoVap = s.rhoVap, rhoLiq = s.rhoLiq;
    // g(u) = mu_liq - mu_vap at P = e^u, and dg/du.
    auto g = [&](double u, double& dgdu) {
        const double P = std::exp(u);
        rhoVap = DensityOnBranch(eq, T, P, 0, s.rhoVap, std::fmin(rhoVap, P / T));
        rhoLiq = DensityOnBranch(eq, T, P, s.rhoLiq, b.liquidEnd, rhoLiq);
        const eos::IsothermPoint L = eos::AlongIsotherm(eq, T, rhoLiq);
        const eos::IsothermPoint V = eos::AlongIsotherm(eq, T, rhoVap);
        dgdu = P * (1 / rhoLiq - 1 / rhoVap);
        return L.mu_r - V.mu_r + T * std::log(rhoLiq / rhoVap);
    };

    constexpr double kInf = std::numeric_limits<double>::infinity();
    double uLo = pLiqMin > 0 ? std::log(pLiqMin) : -kInf, uHi = std::log(pHigh);
    double dg = 0;
    if (!(g(uHi, dg) < 0)) {
        throw NoCoexistence(eq.Name(), T, "the liquid is not the stable phase at the highest pressure of the vapour branch");
    }
    if (uLo > -kInf && !(g(uLo, dg) > 0)) {
        throw NoCoexistence(eq.Name(), T, "the vapour is not the stable phase at the lowest pressure of the liquid branch");
    }
    // Newton on g, decreasing in u, inside (uLo, uHi); below an open lower
    // end g is nearly linear in ln P (the vapour is nearly ideal there).
    double u = uHi;
    for (int i = 0; i < 200; ++i) {
        const double gu = g(u, dg);
        if (gu == 0) break;
        if (gu > 0) uLo = u; else uHi = u;
        double next = u - gu / dg;
        if (!(dg < 0) || !(next > uLo && next < uHi)) next = uLo > -kInf ? 0.5 * (uLo + uHi) : uHi - 2 * (uHi - u + 1);
        if (std::fabs(next - u) <= 1e-15 * std::fmax(1, std::fabs(u))) break;
        u = next;
    }
    // The nested solution satisfies both equalities nearly to rounding;
    // Newton on the pair polishes what the inner solves left.
    std::string whyNot;
    if (auto r = SaturationByNewton(eq, T, rhoLiq, rhoVap, c, b, whyNot)) return *r;
    throw NoCoexistence(eq.Name(), T, whyNot);
}

}  // namespace

SaturationState SaturationFromSpinodals(const eos::Equation& eq, double T, const CriticalPoint& c,
                                        const Branches& b) {
    if (!(T > c.T * (1 - kNearCritical))) return NestedSolution(eq, T, c, b);
    // Close to T_c the isotherm between the spinodals is nearly the cubic
    // p1 d + p3 d^3 / 6 in d = rho - rho_mid, whose spinodals lie at
    // d^2 = -2 p1 / p3 and whose equal-area densities at d^2 = -6 p1 / p3:
    // sqrt(3) times as far out, both growing as (T_c - T)^(1/2). Its loop in
    // p* shrinks as (T_c - T)^(3/2) and sinks below the rounding of p* about
    // 1e-10 below T_c, where only this start still finds the two phases.
    const auto [rhoLiq, rhoVap] = CriticalScalingStart(b.spin);
    std::string whyNot;
    if (auto r = SaturationByNewton(eq, T, rhoLiq, rhoVap, c, b, whyNot)) return *r;
    try {
        return NestedSolution(eq, T, c, b);
    } catch (const NoCoexistence&) {
        // The checks of the state from the start that fits T_c, not the
        // nested solution's want of a sign change in the rounding of g.
        throw NoCoexistence(eq.Name(), T, whyNot);
    }
}

std::optional<SaturationState> SaturationFromCurve(const eos::Equation& eq, double T, const CriticalPoint& c) {
    const std::optional<SaturationGuess> g = GuessFromCurve(eq, T);
    if (!g) return std::nullopt;
    // The liquid branch's upper end is not known without a scan; the checks
    // (dp/drho > 0 at both densities) stand in for it, as in the curve.
    Branches b{{}, kMaxDensity};
    if (!SpinodalNear(eq, T, g->spinVap, true, 0, c.rho, b.spin.rhoVap) ||
        !SpinodalNear(eq, T, g->spinLiq, false, c.rho, kMaxDensity, b.spin.rhoLiq)) {
        return std::nullopt;
    }
    auto [rhoLiq, rhoVap] = T > c.T * (1 - kNearCritical) ? CriticalScalingStart(b.spin)
                                                           : std::pair{g->rhoLiq, g->rhoVap};
    std::string whyNot;
    return SaturationByNewton(eq, T, rhoLiq, rhoVap, c, b, whyNot);
}

}  // namespace detail

SaturationState Saturation(const eos::Equation& eq, double T, Solver solver) {
    detail::RequireTemperature(T);
    const CriticalPoint c = FindCriticalPoint(eq, solver);
    if (T >= c.T) throw AboveCritical(eq.Name(), T, c.T);
    if (solver == Solver::Tables) {
        if (const superancillary::Table* table = superancillary::TableFor(eq)) {
            if (auto s = superancillary::StateFromTable(eq, *table, T, c)) return s->sat;
        }
    }
    if (auto s = detail::SaturationFromCurve(eq, T, c)) return *s;
    return detail::SaturationFromSpinodals(eq, T, c, detail::BranchesOrThrow(eq, T, c));
}

}  // namespace fdravel::phase
