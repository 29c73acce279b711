#include "classic/isobar.h"

#include <atomic>
#include <cmath>
#include <exception>
#include <thread>

#include "classic/exact_equations.h"
#include "classic/fp_faults.h"
#include "classic/grid_value.h"
#include "classic/nicolas_terms.h"
#include "classic/ree_terms.h"

namespace isobar {

namespace {

constexpr int kDensities = 99;
constexpr double kTolerance = 0.01;

double Density(int i) { return GridValue(i, 0.01); }

// 6.0, 5.999, ... by repeated subtraction of the double 0.001, while T > 0.5.
const std::vector<double>& TemperatureGrid() {
    static const std::vector<double> grid = [] {
        std::vector<double> g;
        for (double T = 6.0; T > 0.5; T = fp::Store(static_cast<long double>(T) - 0.001)) g.push_back(T);
        return g;
    }();
    return grid;
}

// One density's scan. block(k, out) puts the equation's pressures at grid
// temperatures k .. k+L-1 into out; a block may run past the temperature
// where the scan stops (evaluations have no side effects), and only what the
// scan reaches is used. The steps leave the fault flags alone; they are read
// once at the end of the density, before its row is used.
template <int L, typename Block>
bool ScanDensity(int densityIndex, double pt, Block&& block, const Observer& observe, Row& row) {
    const std::vector<double>& grid = TemperatureGrid();
    double p = 0, d = 0, prev = 0;
    size_t k = 0;
    double out[L];
    for (bool crossed = false; k < grid.size() && !crossed;) {
        block(k, out);
        for (int j = 0; j < L && k < grid.size(); ++j, ++k) {
            p = out[j];
            if (observe) observe(densityIndex, grid[k], p);
            d = fp::Store<false>(static_cast<long double>(pt) - p);
            if (grid[k] != 6.0 && static_cast<long double>(d) * prev < 0) {
                crossed = true;
                break;
            }
            prev = d;
        }
    }
    fp::RaisePendingFault(d);
    // Without a sign change the row shows the last temperature evaluated.
    row = {Density(densityIndex), grid[k == grid.size() ? k - 1 : k], p};
    return std::fabs(d) < kTolerance;
}

// The rows of the 99 densities; scanOne(i, row) scans density i.
template <typename ScanOne>
std::vector<Row> Search(ScanOne&& scanOne) {
    std::vector<Row> rows;
    for (int i = 1; i <= kDensities; ++i) {
        Row row{};
        if (scanOne(i, row)) rows.push_back(row);
    }
    return rows;
}

constexpr int kLanes = 8;

// Grid-indexed caches get kLanes - 1 copies of their last entry, so that a
// block starting at any grid temperature stays inside them.
template <typename T>
void PadForLanes(std::vector<T>& v) {
    for (int j = 1; j < kLanes; ++j) v.push_back(v.back());
}

// The per-temperature and per-density terms of the grid, formed once.
struct NicolasCache {
    std::vector<double> T;
    std::vector<nicolas::TemperatureFunctions> temperature;
    std::vector<nicolas::DensityTerms> density;
};

const NicolasCache& Nicolas() {
    static const NicolasCache cache = [] {
        fp::FaultScope scope;
        NicolasCache c;
        c.T = TemperatureGrid();
        for (double T : c.T) c.temperature.push_back(nicolas::ByDivision(T));
        PadForLanes(c.T);
        PadForLanes(c.temperature);
        c.density.push_back({});
        for (int i = 1; i <= kDensities; ++i) c.density.push_back(nicolas::ForDensity(Density(i)));
        return c;
    }();
    return cache;
}

const std::vector<ree::TemperatureTerms>& Ree() {
    static const std::vector<ree::TemperatureTerms> cache = [] {
        fp::FaultScope scope;
        std::vector<ree::TemperatureTerms> c;
        for (double T : TemperatureGrid()) c.push_back(ree::ForTemperature(T));
        PadForLanes(c);
        return c;
    }();
    return cache;
}

}  // namespace

std::vector<Row> ScanLiteral(Equation equation, double pt, const Observer& observe) {
    fp::FaultScope scope;
    const auto f = equation == Equation::Nicolas ? PNic : PRee;
    const std::vector<double>& grid = TemperatureGrid();
    return Search([&](int i, Row& row) {
        const double rho = Density(i);
        return ScanDensity<1>(
            i, pt, [&](size_t k, double* out) { out[0] = f(grid[k], rho); }, observe, row);
    });
}

namespace {

// One density of the fast search.
bool FastDensity(Equation equation, double pt, int i, const Observer& observe, Row& row) {
    const double rho = Density(i);
    if (equation == Equation::Nicolas) {
        const NicolasCache& c = Nicolas();
        const nicolas::DensityTerms& dt = c.density[i];
        return ScanDensity<kLanes>(
            i, pt,
            [&](size_t k, double* out) {
                nicolas::Pressures<kLanes, false>(&c.temperature[k], &c.T[k], dt, rho, out);
            },
            observe, row);
    }
    const std::vector<ree::TemperatureTerms>& c = Ree();
    return ScanDensity<kLanes>(
        i, pt,
        [&](size_t k, double* out) {
            double x[kLanes];
            for (int j = 0; j < kLanes; ++j) x[j] = ree::ScaledDensity(c[k + j], rho);
            ree::Pressures<kLanes, false>(&c[k], x, rho, out);
        },
        observe, row);
}

}  // namespace

std::vector<Row> Scan(Equation equation, double pt, const Observer& observe) {
    fp::FaultScope scope;
    return Search([&](int i, Row& row) { return FastDensity(equation, pt, i, observe, row); });
}

Isobars SearchBoth(double pt) {
    // The caches are built once (on the first click), one on each core,
    // before the workers share them. Their temperatures are the fixed grid,
    // where neither equation can fail.
    std::thread reeCache([] { Ree(); });
    Nicolas();
    reeCache.join();

    // Task t is density t % 99 + 1 of Nicolas et al. (t < 99) or of Ree.
    constexpr int kTasks = 2 * kDensities;
    struct Result {
        bool kept = false;
        Row row{};
        std::exception_ptr failure;
    };
    std::vector<Result> results(kTasks);
    std::atomic<int> next{0};
    const auto work = [&] {
        fp::FaultScope scope;
        for (int t = next++; t < kTasks; t = next++) {
            const Equation equation = t < kDensities ? Equation::Nicolas : Equation::Ree;
            try {
                results[t].kept = FastDensity(equation, pt, t % kDensities + 1, nullptr, results[t].row);
            } catch (...) {
                results[t].failure = std::current_exception();
            }
        }
    };
    std::thread helper(work);
    work();
    helper.join();

    // A failure shows as the first one the densities would meet in order.
    Isobars found;
    for (int t = 0; t < kTasks; ++t) {
        if (results[t].failure) std::rethrow_exception(results[t].failure);
        if (results[t].kept) (t < kDensities ? found.nicolas : found.ree).push_back(results[t].row);
    }
    return found;
}

}  // namespace isobar
