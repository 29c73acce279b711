#include "classic/iso_series.h"

#include "classic/exact_equations.h"
#include "classic/fp_faults.h"
#include "classic/grid_value.h"

namespace {

using fp::RequireFinite;
using LD = long double;

constexpr int kGridPoints = 99;

}  // namespace

std::vector<IsothermRow> IsothermSeries(double T) {
    fp::FaultScope scope;
    std::vector<IsothermRow> rows;
    rows.reserve(kGridPoints);
    for (int i = 1; i <= kGridPoints; ++i) {
        const double rho = GridValue(i, 0.01);
        const double pR = RequireFinite(PRee(T, rho));
        const double pN = RequireFinite(PNic(T, rho));
        rows.push_back({rho, T, pR, pN});
    }
    return rows;
}

std::vector<IsochoreRow> IsochoreSeries(double rho) {
    fp::FaultScope scope;
    std::vector<IsochoreRow> rows;
    rows.reserve(kGridPoints);
    for (int i = 1; i <= kGridPoints; ++i) {
        const double T = GridValue(i, 0.02);
        const double pR = RequireFinite(PRee(T, rho));
        const double pN = RequireFinite(PNic(T, rho));
        const double uR = RequireFinite(URee(T, rho));
        const double uN = RequireFinite(UNic(T, rho));
        // U T + 3/2 T, two products summed.
        const double eR = fp::Store(static_cast<LD>(uR) * T + 1.5L * T);
        const double eN = fp::Store(static_cast<LD>(uN) * T + 1.5L * T);
        rows.push_back({rho, T, pR, pN, eR, eN});
    }
    return rows;
}
