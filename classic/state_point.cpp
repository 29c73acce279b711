#include "classic/state_point.h"

#include "classic/exact_equations.h"
#include "classic/fp_faults.h"

namespace {

using fp::Store;
using LD = long double;

// The three results of one equation and its excess chemical potential.
struct Column {
    double p, A, U, mu;
};

// PRee, ARee, URee (or PNic, ANic, UNic) at one state point, evaluated
// together, and the excess chemical potential.
Column Evaluate(EquationValues (*evaluate)(double, double), double T, double rho) {
    const EquationValues v = evaluate(T, rho);
    Column c{fp::RequireFinite(v.P), fp::RequireFinite(v.A), fp::RequireFinite(v.U), 0};
    c.mu = Store((static_cast<LD>(c.A) * T + static_cast<LD>(c.p) / rho) - T);
    return c;
}

// Row r (0..10) of a column, formed exactly as grouped.
double RowValue(std::size_t row, const Column& c, double T, double rho) {
    const LD p = c.p, A = c.A, U = c.U, mu = c.mu;
    switch (row) {
        case 0: return c.p;
        case 1: return Store((p / rho) / T);
        case 2: return Store(A * T);
        case 3: return c.A;
        case 4: return c.mu;
        case 5: return Store(mu / T);
        case 6: return Store(U * T);
        case 7: return c.U;
        case 8: return Store(U * T + 1.5L * T);
        case 9: return Store(U + 1.5L);
        default: return Store((((p / rho) / T + U) - 1) - mu / T);
    }
}

}  // namespace

void EvaluateStatePoint(double T, double rho, const StatePointReceiver& receive) {
    fp::FaultScope scope;
    const Column ree = Evaluate(EvaluateRee, T, rho);
    const Column nic = Evaluate(EvaluateNic, T, rho);

    for (std::size_t index = 0; index < kStatePointValues; ++index) {
        receive(index, RowValue(index / 2, index % 2 == 0 ? ree : nic, T, rho));
    }
}

std::array<double, kStatePointValues> StatePointValues(double T, double rho) {
    std::array<double, kStatePointValues> values{};
    EvaluateStatePoint(T, rho, [&values](std::size_t index, double value) { values[index] = value; });
    return values;
}
