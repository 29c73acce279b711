// Speed of the equations, the state point and the isobar search.
//
//   build/bench/eos_bench
//
// The isobar benchmarks report evaluations per second: 955,056 evaluations
// make one "Iso_P" click with p* = 0.1.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "classic/exact_equations.h"
#include "classic/isobar.h"
#include "classic/state_point_texts.h"
#include "classic/tables.h"

namespace {

void BM_PRee(benchmark::State& state) {
    double rho = 0.7;
    for (auto _ : state) benchmark::DoNotOptimize(PRee(1.2, rho));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PRee);

void BM_PNic(benchmark::State& state) {
    double rho = 0.7;
    for (auto _ : state) benchmark::DoNotOptimize(PNic(1.2, rho));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PNic);

void BM_StatePoint(benchmark::State& state) {
    size_t total = 0;
    for (auto _ : state) {
        CalculateStatePoint("1.2", "0.7", [&](std::string_view, const std::string& text) { total += text.size(); });
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StatePoint);

constexpr double kStartPressure = 0.1;
constexpr int64_t kNicolasEvaluations = 477596;
constexpr int64_t kReeEvaluations = 477460;

// Both searches of one click, one after the other on one core.
template <std::vector<isobar::Row> (*Scan)(isobar::Equation, double, const isobar::Observer&)>
void BM_IsobarSearch(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Scan(isobar::Equation::Nicolas, kStartPressure, nullptr));
        benchmark::DoNotOptimize(Scan(isobar::Equation::Ree, kStartPressure, nullptr));
    }
    state.SetItemsProcessed(state.iterations() * (kNicolasEvaluations + kReeEvaluations));
    state.SetLabel("items = evaluations");
}
BENCHMARK(BM_IsobarSearch<isobar::ScanLiteral>)->Name("BM_IsobarSearch/literal")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IsobarSearch<isobar::Scan>)->Name("BM_IsobarSearch/fast")->Unit(benchmark::kMillisecond);

// The whole click: both searches (on two cores) and both files written.
void BM_IsoPClick(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "fdravel-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("no temporary directory");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(WriteIsobarFiles("0.1", dir));
    state.SetItemsProcessed(state.iterations() * (kNicolasEvaluations + kReeEvaluations));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_IsoPClick)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
