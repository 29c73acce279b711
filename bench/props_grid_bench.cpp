// The whole property set over a grid of 1,000,000 state points in a plain
// C++ loop: the cost that fdravel.props(eos, T, rho) from NumPy is measured
// against (python/bench/props_speed.py runs both).
//
//   build/bench/props_grid_bench --benchmark_filter=thol
//
// The grid: 1000 isotherms T* = 0.7 + 0.005 i times 1000 densities
// rho* = 0.001 j, isotherm by isotherm, as props_speed.py builds it.
#include <benchmark/benchmark.h>

#include <vector>

#include "fdravel/common/error.h"
#include "fdravel/eos/registry.h"
#include "fdravel/eos/properties.h"

namespace {

constexpr int kSide = 1000;

void BM_PropsGrid(benchmark::State& state, const char* name) {
    const fdravel::eos::Equation& eq = *fdravel::eos::FindEquation(name);
    std::vector<double> T, rho;
    for (int i = 0; i < kSide; ++i) {
        for (int j = 0; j < kSide; ++j) {
            T.push_back(0.7 + 0.005 * i);
            rho.push_back(0.001 * j);
        }
    }
    std::vector<fdravel::eos::Properties> out(T.size());
    for (auto _ : state) {
        fdravel::eos::PropertyEvaluator properties(eq);
        for (std::size_t k = 0; k < T.size(); ++k) {
            try {
                out[k] = properties(T[k], rho[k]);
            } catch (const fdravel::Error&) {
                out[k] = fdravel::eos::Properties{};
            }
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(T.size()));
}
BENCHMARK_CAPTURE(BM_PropsGrid, thol, "thol")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PropsGrid, kn, "kn")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
