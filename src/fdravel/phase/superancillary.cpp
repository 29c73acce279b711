#include "fdravel/phase/superancillary.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "fdravel/phase/density_range.h"
#include "fdravel/phase/resolved_once.h"
#include "fdravel/eos/properties.h"
#include "fdravel/phase/saturation_solver.h"
#include "fdravel/phase/spinodal.h"

namespace fdravel::phase::superancillary {

std::uint64_t Fingerprint(const eos::Equation& eq) {
    // Temperatures and densities across the fluid range of every equation.
    constexpr double kT[] = {0.65, 0.9, 1.25, 1.6, 2.5, 4.0};
    constexpr double kRho[] = {0.01, 0.1, 0.25, 0.4, 0.55, 0.7, 0.85};
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&](std::string_view bytes) {
        for (unsigned char b : bytes) {
            hash ^= b;
            hash *= 1099511628211ull;
        }
    };
    for (double T : kT) {
        for (double rho : kRho) {
            // What std::to_chars writes in scientific notation with 9
            // digits after the point; printf's is the same by definition.
            char buf[40];
            const int n = std::snprintf(buf, sizeof buf, "%.9e", eq.alphaR(T, rho));
            add(std::string_view(buf, static_cast<std::size_t>(n)));
            add(";");
        }
    }
    return hash;
}

const Table* TableFor(const eos::Equation& eq) {
    // A table serves the registered equation it was made from, and only while
    // the equation is unchanged (its fingerprint, checked once).
    static ResolvedOnce<const Table*> tables;
    const Table* const* table = tables.Find(eq, [&]() -> const Table* {
        for (const Table& t : Tables()) {
            if (t.equation == eq.Name() && t.fingerprint == Fingerprint(eq)) return &t;
        }
        return nullptr;
    });
    return table != nullptr ? *table : nullptr;
}

namespace {

// sum_j c_j T_j(t) for every quantity of a piece (c: kQuantityCount rows of
// degree + 1 coefficients) by Clenshaw's recurrence, the quantities side by
// side: each recurrence is a chain of dependent steps, and interleaved they
// run at once rather than one after another.
std::array<double, kQuantityCount> Chebyshev(const double* c, int degree, double t) {
    const int n = degree + 1;
    std::array<double, kQuantityCount> b1{}, b2{};
    for (int j = degree; j >= 1; --j) {
        for (int q = 0; q < kQuantityCount; ++q) {
            const double b0 = 2 * t * b1[q] - b2[q] + c[q * n + j];
            b2[q] = b1[q];
            b1[q] = b0;
        }
    }
    std::array<double, kQuantityCount> sum;
    for (int q = 0; q < kQuantityCount; ++q) sum[q] = t * b1[q] - b2[q] + c[q * n];
    return sum;
}

}  // namespace

Values Evaluate(const Table& table, double T) {
    const double x = std::sqrt(std::fmax(0.0, (table.Tc - T) + table.TcRest));
    const std::span<const double> breaks = table.breaks;
    const std::size_t pieces = breaks.size() - 1;
    // The piece whose upper end is the first break above x (the last piece
    // for x at or beyond the table's end).
    const std::size_t k = std::min<std::size_t>(
        std::upper_bound(breaks.begin() + 1, breaks.end(), x) - (breaks.begin() + 1), pieces - 1);
    const double a = breaks[k], b = breaks[k + 1];
    const double t = std::clamp((2 * x - (a + b)) / (b - a), -1.0, 1.0);
    const std::array<double, kQuantityCount> q =
        Chebyshev(table.coefficients.data() + k * kQuantityCount * (table.degree + 1), table.degree, t);
    Values v{std::exp(q[kLnPressure]),      q[kLiquidDensity],
             std::exp(q[kLnVapourDensity]), q[kLiquidSpinodal],
             std::exp(q[kLnVapourSpinodal]), std::exp(q[kLnPressureRounding]),
             std::exp(q[kLnPotentialRounding])};
    if (x >= table.roughLo && x <= table.roughHi && table.roughHi > table.roughLo) {
        v.spinLiq = v.spinVap = NAN;
    }
    return v;
}

CriticalPoint CriticalPointOf(const Table& table) { return {table.Tc, table.rhoc, table.pc}; }

std::optional<TableState> StateFromTable(const eos::Equation& eq, const Table& table, double T,
                                         const CriticalPoint& c) {
    if (!(T >= table.Tmin && T < table.Tc)) return std::nullopt;
    Values v = Evaluate(table, T);
    if (std::isnan(v.spinLiq)) {
        // Where the table's spinodals do not hold: the scan's.
        const std::optional<Spinodal> spin = FindSpinodal(eq, T);
        if (!spin) return std::nullopt;
        v.spinLiq = spin->rhoLiq;
        v.spinVap = spin->rhoVap;
    }
    // The liquid branch's upper end is not in the table; the check of the
    // state (dp/drho > 0 in both phases) stands in for it.
    const detail::Branches b{{v.spinVap, v.spinLiq}, kMaxDensity};
    auto published = [&](const SaturationState& s) { return TableState{s, v.spinLiq, v.spinVap}; };

    // Each phase with the bounds of the rounding of its p* and mu, which the
    // check of equal p and mu allows (equilibrium_tolerance.h). First with
    // the table's bounds and two plain evaluations: the table has the sums
    // over both phases to within 1 % (the tests check it at 10,000
    // temperatures), so 0.9 of each sum is taken, split between the phases,
    // and a state that passes with these passes with the bounds computed at
    // its densities. Failing that, with the bounds computed there
    // (EvaluatePhase), as the solver checks its states.
    auto withTableBounds = [&](double rho) {
        return EvaluatePhaseWithBounds(eq, T, rho, 0.45 * v.pRounding, 0.45 * v.muRounding);
    };
    auto withOwnBounds = [&](double rho) { return EvaluatePhase(eq, T, rho); };
    std::string whyNot;
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto evaluate = [&](double rho) { return attempt == 0 ? withTableBounds(rho) : withOwnBounds(rho); };
        PhaseValues L = evaluate(v.rhoLiq);
        PhaseValues V = evaluate(v.rhoVap);
        if (!(L.dpdrho > 0 && V.dpdrho > 0)) return std::nullopt;

        // One Newton step on p_L = p_V, mu_L = mu_V in (rho_liq, ln rho_vap),
        // as the iterative solver takes them.
        const double f1 = L.props.p - V.props.p;
        const double f2 = L.mu - V.mu;
        const double j11 = L.dpdrho, j12 = -V.dpdrho * v.rhoVap, j21 = L.dpdrho / v.rhoLiq, j22 = -V.dpdrho;
        const double det = j11 * j22 - j12 * j21;
        const double dL = (f1 * j22 - f2 * j12) / det;
        const double dv = (j11 * f2 - j21 * f1) / det;
        if (!std::isfinite(dL) || !std::isfinite(dv)) return std::nullopt;
        const double step = std::fmax(std::fabs(dL) / v.rhoLiq, std::fabs(dv));
        // Far more than the table's error: not this table's curve; the
        // solver decides.
        if (step > 1e-6) return std::nullopt;

        // The table's densities stand if they pass the checks as they are:
        // they come from binary128 and are closer to the solution than a
        // step taken on the rounding noise of double evaluations (close to
        // T_c, where the equations are ill-conditioned, such a step would
        // move them by 1e-11).
        if (auto s = detail::CheckedStateOf(T, L, V, c, b, whyNot)) return published(*s);
        L = evaluate(v.rhoLiq - dL);
        V = evaluate(v.rhoVap * std::exp(-dv));
        if (auto s = detail::CheckedStateOf(T, L, V, c, b, whyNot)) return published(*s);
        if (attempt == 1) {
            // Newton down to the rounding, as the solver takes it.
            if (auto s = detail::SaturationByNewton(eq, T, L.rho, V.rho, c, b, whyNot)) return published(*s);
        }
    }
    return std::nullopt;
}

}  // namespace fdravel::phase::superancillary
