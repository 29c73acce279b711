#include "fdravel/phase/coexistence.h"
#include "fdravel/eos/registry.h"

#include <cmath>
#include <optional>
#include <string>

#include "fdravel/phase/critical_point.h"
#include "fdravel/phase/isotherm_scan.h"
#include "fdravel/eos/properties.h"
#include "fdravel/phase/saturation_solver.h"
#include "fdravel/phase/superancillary.h"

namespace fdravel::phase {
namespace {

struct Row {
    CoexistenceRow row;
    double x;  // (1 - T/T_c)^(1/2)
};

// The full solution at T*, needing nothing but the critical point.
CoexistenceRow RowFromScratch(const eos::Equation& eq, double T, const CriticalPoint& c) {
    const detail::Branches b = detail::BranchesOrThrow(eq, T, c);
    return {detail::SaturationFromSpinodals(eq, T, c, b), b.spin.rhoLiq, b.spin.rhoVap};
}

// The value at x of the polynomial in x through (0, atCritical) and the last
// one or two rows, for the quantity q of a row. Every density of the curve is
// a smooth function of x down to the critical point, so this predicts the
// next row to a few parts in a million.
template <typename Q>
double Predict(const std::vector<Row>& rows, double x, double atCritical, Q q) {
    const std::size_t n = rows.size();
    const double x1 = rows[n - 1].x, q1 = q(rows[n - 1].row);
    if (n == 1) return atCritical + (q1 - atCritical) * x / x1;
    const double x2 = rows[n - 2].x, q2 = q(rows[n - 2].row);
    // Lagrange form through x = 0, x1, x2.
    return atCritical * (x - x1) * (x - x2) / (x1 * x2) + q1 * x * (x - x2) / (x1 * (x1 - x2)) +
           q2 * x * (x - x1) / (x2 * (x2 - x1));
}

// The next row by continuation from the rows before it: spinodals and the
// saturation state each by Newton's method from the prediction, checked;
// from scratch if any of them fails.
CoexistenceRow NextRow(const eos::Equation& eq, double T, double x, const CriticalPoint& c,
                       const std::vector<Row>& rows) {
    const double spinVapGuess = Predict(rows, x, c.rho, [](const CoexistenceRow& r) { return r.rhoSpinVap; });
    const double spinLiqGuess = Predict(rows, x, c.rho, [](const CoexistenceRow& r) { return r.rhoSpinLiq; });
    const double liqGuess = Predict(rows, x, c.rho, [](const CoexistenceRow& r) { return r.sat.rhoLiq; });
    const double vapGuess =
        std::exp(Predict(rows, x, std::log(c.rho), [](const CoexistenceRow& r) { return std::log(r.sat.rhoVap); }));
    // The liquid branch's upper end is not known without a scan; the check of
    // the state (dp/drho > 0 at both densities) stands in for it.
    detail::Branches b{{}, kMaxDensity};
    if (detail::SpinodalNear(eq, T, spinVapGuess, true, 0, c.rho, b.spin.rhoVap) &&
        detail::SpinodalNear(eq, T, spinLiqGuess, false, c.rho, kMaxDensity, b.spin.rhoLiq)) {
        std::string whyNot;
        if (auto sat = detail::SaturationByNewton(eq, T, liqGuess, vapGuess, c, b, whyNot)) {
            return {*sat, b.spin.rhoLiq, b.spin.rhoVap};
        }
    }
    const detail::Branches full = detail::BranchesOrThrow(eq, T, c);
    std::string whyNot;
    if (auto sat = detail::SaturationByNewton(eq, T, liqGuess, vapGuess, c, full, whyNot)) {
        return {*sat, full.spin.rhoLiq, full.spin.rhoVap};
    }
    return {detail::SaturationFromSpinodals(eq, T, c, full), full.spin.rhoLiq, full.spin.rhoVap};
}

// The row at T* from the equation's superancillary table, if it has one
// that covers T* and the state passes its checks.
std::optional<CoexistenceRow> RowFromTable(const eos::Equation& eq, const superancillary::Table* table, double T,
                                           const CriticalPoint& c) {
    if (!table) return std::nullopt;
    const auto s = superancillary::StateFromTable(eq, *table, T, c);
    if (!s) return std::nullopt;
    return CoexistenceRow{s->sat, s->spinLiq, s->spinVap};
}

std::optional<CoexistenceRow> RowIfTwoPhases(const eos::Equation& eq, double T, const CriticalPoint& c) {
    try {
        return RowFromScratch(eq, T, c);
    } catch (const NoCoexistence&) {
        return std::nullopt;
    }
}

// The first row of the curve: at kLowestCurveTemperature, or else at the
// lowest temperature above it with both phases, by bisection between a
// temperature without and one with (to 1e-10 in T*).
CoexistenceRow FirstRow(const eos::Equation& eq, const CriticalPoint& c, const superancillary::Table* table) {
    if (auto row = RowFromTable(eq, table, kLowestCurveTemperature, c)) return *row;
    if (auto row = RowIfTwoPhases(eq, kLowestCurveTemperature, c)) return *row;
    double without = kLowestCurveTemperature, with = c.T * (1 - 1e-6);
    std::optional<CoexistenceRow> row = RowIfTwoPhases(eq, with, c);
    if (!row) throw NoCoexistence(eq.Name(), with, "not even just below the critical temperature");
    while (with - without > 1e-10) {
        const double mid = 0.5 * (without + with);
        if (auto r = RowIfTwoPhases(eq, mid, c)) {
            with = mid;
            row = r;
        } else {
            without = mid;
        }
    }
    return *row;
}

const superancillary::Table* TableIfChosen(const eos::Equation& eq, Solver solver) {
    return solver == Solver::Tables ? superancillary::TableFor(eq) : nullptr;
}

}  // namespace

double CurveStartTemperature(const eos::Equation& eq, Solver solver) {
    return FirstRow(eq, FindCriticalPoint(eq, solver), TableIfChosen(eq, solver)).sat.T;
}

std::vector<CoexistenceRow> CoexistenceCurve(const eos::Equation& eq, int points, Solver solver,
                                             const std::function<void()>& afterEachRow) {
    if (points < 2) throw InvalidState("a coexistence curve needs at least 2 points");
    const CriticalPoint c = FindCriticalPoint(eq, solver);
    const superancillary::Table* table = TableIfChosen(eq, solver);
    const CoexistenceRow first = FirstRow(eq, c, table);
    const double x0 = std::sqrt(1 - first.sat.T / c.T);

    std::vector<Row> rows;
    rows.reserve(points);
    rows.push_back({first, x0});
    if (afterEachRow) afterEachRow();
    const int steps = points - 1;
    for (int k = 1; k < steps; ++k) {
        const double x = x0 * (steps - k) / steps;
        const double T = c.T * (1 - x * x);
        std::optional<CoexistenceRow> fromTable = RowFromTable(eq, table, T, c);
        const CoexistenceRow next = fromTable ? *fromTable : NextRow(eq, T, x, c, rows);
        if (!(next.sat.p > rows.back().row.sat.p)) {
            throw NoCoexistence(eq.Name(), T, "the saturation pressure does not rise with temperature");
        }
        rows.push_back({next, x});
        if (afterEachRow) afterEachRow();
    }
    const eos::Properties atCritical = eos::ComputeProperties(eq, c.T, c.rho);
    const SaturationState critical{c.T, c.p, c.rho, c.rho, 0, atCritical.mu_r + c.T * std::log(c.rho)};
    rows.push_back({{critical, c.rho, c.rho}, 0});

    std::vector<CoexistenceRow> curve;
    curve.reserve(rows.size());
    for (const Row& r : rows) curve.push_back(r.row);
    return curve;
}

}  // namespace fdravel::phase
