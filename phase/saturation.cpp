#include "saturation.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "branch_density.h"
#include "isotherm_scan.h"
#include "properties.h"
#include "saturation_solver.h"
#include "superancillary.h"

namespace phase {
namespace detail {
namespace {

std::string Text(double x) {
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, x).ptr);
}

double ChemicalPotential(double T, double rho, double mu_r) { return mu_r + T * std::log(rho); }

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
        throw NoCoexistence(eq.Name(), T, "dp/drho <= 0 from rho* = " + Text(scan.signChanges.back()) +
                                              " up to the density limit 1.2 (no liquid branch)");
    }
    const Spinodal& s = branches->spin;
    if (!(s.rhoVap < c.rho && c.rho < s.rhoLiq)) {
        throw NoCoexistence(eq.Name(), T, "the unstable densities " + Text(s.rhoVap) + " to " + Text(s.rhoLiq) +
                                              " do not enclose the critical density " + Text(c.rho));
    }
    return *branches;
}

namespace {

// The checks of CheckedState on the property sets of the two phases.
std::optional<SaturationState> StateIfChecked(double T, double rhoLiq, double rhoVap, const eos::Properties& liq,
                                              const eos::Properties& vap, const CriticalPoint& c,
                                              const Branches& b, std::string& whyNot) {
    if (!OnBranches(rhoLiq, rhoVap, b)) {
        whyNot = "the densities " + Text(rhoLiq) + " and " + Text(rhoVap) + " are not on the two stable branches";
        return std::nullopt;
    }
    if (!(rhoLiq > c.rho && c.rho > rhoVap)) {
        whyNot = "the densities " + Text(rhoLiq) + " and " + Text(rhoVap) + " do not enclose the critical density";
        return std::nullopt;
    }
    const double muLiq = ChemicalPotential(T, rhoLiq, liq.mu_r);
    const double muVap = ChemicalPotential(T, rhoVap, vap.mu_r);
    const SaturationState r{T, vap.p, rhoLiq, rhoVap, vap.h - liq.h, muVap};
    if (!(std::fabs(liq.p - vap.p) <= 1e-12 * std::fmax(1, std::fabs(vap.p)))) {
        whyNot = "unequal pressures " + Text(liq.p) + " and " + Text(vap.p);
        return std::nullopt;
    }
    if (!(std::fabs(muLiq - muVap) <= 1e-10 * std::fmax(1, std::fabs(muVap)))) {
        whyNot = "unequal chemical potentials " + Text(muLiq) + " and " + Text(muVap);
        return std::nullopt;
    }
    // kappa_T > 0 is dp/drho > 0: both phases mechanically stable.
    if (!(liq.kappa_T > 0 && vap.kappa_T > 0)) {
        whyNot = "a phase with dp/drho <= 0";
        return std::nullopt;
    }
    if (!(r.p > 0 && std::isfinite(r.dhVap) && std::isfinite(r.mu))) {
        whyNot = "no positive finite pressure and enthalpy";
        return std::nullopt;
    }
    return r;
}

// The rounding of an equation's pressure at liquid densities can exceed the
// bound of the check once the root is found to the last bit: nicolas, whose
// alpha_r sums large terms of both signs, scatters p* by about 3e-12 between
// neighbouring doubles near rho* = 0.85 at T* = 0.7. The root is then known
// no better than those few ulps, and any density among them is as good an
// answer; the first whose computed pressure and chemical potential meet the
// bounds is taken.
std::optional<SaturationState> WithinRounding(const eos::Equation& eq, double T, double rhoLiq, double rhoVap,
                                              const eos::Properties& vap, const CriticalPoint& c,
                                              const Branches& b) {
    double up = rhoLiq, down = rhoLiq;
    std::string whyNot;
    for (int k = 0; k < 16; ++k) {
        up = std::nextafter(up, 2.0);
        down = std::nextafter(down, 0.0);
        for (double r : {up, down}) {
            if (auto s = StateIfChecked(T, r, rhoVap, eos::ComputeProperties(eq, T, r), vap, c, b, whyNot)) return s;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<SaturationState> CheckedState(const eos::Equation& eq, double T, double rhoLiq, double rhoVap,
                                            const CriticalPoint& c, const Branches& b, std::string& whyNot) {
    if (!OnBranches(rhoLiq, rhoVap, b)) {
        whyNot = "the densities " + Text(rhoLiq) + " and " + Text(rhoVap) + " are not on the two stable branches";
        return std::nullopt;
    }
    return StateIfChecked(T, rhoLiq, rhoVap, eos::ComputeProperties(eq, T, rhoLiq),
                          eos::ComputeProperties(eq, T, rhoVap), c, b, whyNot);
}

std::optional<SaturationState> CheckedStateOf(double T, double rhoLiq, double rhoVap, const eos::Properties& liq,
                                              const eos::Properties& vap, const CriticalPoint& c, const Branches& b,
                                              std::string& whyNot) {
    if (!OnBranches(rhoLiq, rhoVap, b)) {
        whyNot = "the densities " + Text(rhoLiq) + " and " + Text(rhoVap) + " are not on the two stable branches";
        return std::nullopt;
    }
    return StateIfChecked(T, rhoLiq, rhoVap, liq, vap, c, b, whyNot);
}

std::optional<SaturationState> SaturationByNewton(const eos::Equation& eq, double T, double rhoLiq, double rhoVap,
                                                  const CriticalPoint& c, const Branches& b) {
    double previousStep = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 30; ++i) {
        if (!OnBranches(rhoLiq, rhoVap, b)) return std::nullopt;
        // The property set of each phase gives the residuals, the Jacobian
        // (dp/drho = 1 / (rho kappa_T)) and, once converged, the state itself.
        const eos::Properties L = eos::ComputeProperties(eq, T, rhoLiq);
        const eos::Properties V = eos::ComputeProperties(eq, T, rhoVap);
        if (!(L.kappa_T > 0 && V.kappa_T > 0)) return std::nullopt;
        // F = (p_L - p_V, mu_L - mu_V), unknowns (rho_L, v = ln rho_V).
        const double f1 = L.p - V.p;
        const double f2 = L.mu_r - V.mu_r + T * std::log(rhoLiq / rhoVap);
        // Converged well inside the bounds of the check: done.
        const double muVap = V.mu_r + T * std::log(rhoVap);
        if (std::fabs(f1) <= 1e-14 * std::fmax(1, V.p) && std::fabs(f2) <= 1e-13 * std::fmax(1, std::fabs(muVap))) {
            std::string whyNot;
            return StateIfChecked(T, rhoLiq, rhoVap, L, V, c, b, whyNot);
        }
        const double dpL = 1 / (rhoLiq * L.kappa_T), dpV = 1 / (rhoVap * V.kappa_T);
        const double j11 = dpL, j12 = -dpV * rhoVap;
        const double j21 = dpL / rhoLiq, j22 = -dpV;
        const double det = j11 * j22 - j12 * j21;
        if (!(std::fabs(det) > 0) || !std::isfinite(det)) return std::nullopt;
        const double dL = (f1 * j22 - f2 * j12) / det;
        const double dv = (j11 * f2 - j21 * f1) / det;
        if (!std::isfinite(dL) || !std::isfinite(dv)) return std::nullopt;
        // A step that no longer shrinks once it is small: the rounding of p and
        // mu (close to T_c) is reached, and the check decides.
        const double step = std::fmax(std::fabs(dL) / rhoLiq, std::fabs(dv));
        if (step <= 1e-15 || (step <= 1e-8 && step > 0.25 * previousStep)) {
            std::string whyNot;
            if (auto r = StateIfChecked(T, rhoLiq, rhoVap, L, V, c, b, whyNot)) return r;
            return WithinRounding(eq, T, rhoLiq, rhoVap, V, c, b);
        }
        previousStep = step;
        rhoLiq -= dL;
        rhoVap *= std::exp(-dv);
    }
    return std::nullopt;
}

SaturationState SaturationFromSpinodals(const eos::Equation& eq, double T, const CriticalPoint& c,
                                        const Branches& b) {
    const Spinodal& s = b.spin;
    const double pVapMax = eos::Pressure(eq, T, s.rhoVap);
    const double pLiqMin = eos::Pressure(eq, T, s.rhoLiq);
    const double pLiqEnd = eos::Pressure(eq, T, b.liquidEnd);
    if (!(pLiqMin < pVapMax)) {
        throw NoCoexistence(eq.Name(), T, "the liquid spinodal's pressure " + Text(pLiqMin) +
                                              " is not below the vapour spinodal's " + Text(pVapMax));
    }
    const double pHigh = std::fmin(pVapMax, pLiqEnd);
    if (!(pHigh > 0 && pHigh > pLiqMin)) {
        throw NoCoexistence(eq.Name(), T, "the liquid branch ends at rho* = " + Text(b.liquidEnd) + " below the vapour's pressures");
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
    // The nested solution satisfies both equalities to rounding; a last
    // Newton step on the pair polishes what the inner solves left.
    std::string whyNot;
    if (auto r = CheckedState(eq, T, rhoLiq, rhoVap, c, b, whyNot)) return *r;
    if (auto r = SaturationByNewton(eq, T, rhoLiq, rhoVap, c, b)) return *r;
    throw NoCoexistence(eq.Name(), T, whyNot);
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
    return detail::SaturationFromSpinodals(eq, T, c, detail::BranchesOrThrow(eq, T, c));
}

}  // namespace phase
