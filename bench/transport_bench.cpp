// The cost of a transport row (transport/entropy_scaling.h: two evaluations
// of the equation, s_r at the state and B2, dB2/dT* at rho* = 0, then the
// dilute gas and two exponentials of polynomials) against the cost of one
// property evaluation of the same equation (eos/properties.h,
// ComputePropertiesExceptB2) and of a whole props row (ComputeProperties, two
// evaluations). The ratio of the first two is the number of property
// evaluations a transport row costs.
//
//   build/bench/transport_bench
//
// The states: 100 isotherms T* = 0.9 + 0.05 i times 100 densities
// rho* = 0.009 j, liquid, gas and supercritical alike.
#include <benchmark/benchmark.h>

#include <vector>

#include "fdravel/eos/properties.h"
#include "fdravel/transport/entropy_scaling.h"

namespace {

struct Grid {
    std::vector<double> T, rho;
    Grid() {
        for (int i = 0; i < 100; ++i)
            for (int j = 0; j < 100; ++j) {
                T.push_back(0.9 + 0.05 * i);
                rho.push_back(0.009 * j);
            }
    }
};

void BM_TransportRow(benchmark::State& state, const char* name) {
    const fdravel::eos::Equation& eq = *fdravel::eos::FindEquation(name);
    const Grid g;
    for (auto _ : state)
        for (std::size_t k = 0; k < g.T.size(); ++k)
            benchmark::DoNotOptimize(fdravel::transport::EntropyScalingTransport(eq, g.T[k], g.rho[k]));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(g.T.size()));
}

void BM_OnePropertyEvaluation(benchmark::State& state, const char* name) {
    const fdravel::eos::Equation& eq = *fdravel::eos::FindEquation(name);
    const Grid g;
    for (auto _ : state)
        for (std::size_t k = 0; k < g.T.size(); ++k)
            benchmark::DoNotOptimize(fdravel::eos::ComputePropertiesExceptB2(eq, g.T[k], g.rho[k]));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(g.T.size()));
}

void BM_PropsRow(benchmark::State& state, const char* name) {
    const fdravel::eos::Equation& eq = *fdravel::eos::FindEquation(name);
    const Grid g;
    for (auto _ : state)
        for (std::size_t k = 0; k < g.T.size(); ++k)
            benchmark::DoNotOptimize(fdravel::eos::ComputeProperties(eq, g.T[k], g.rho[k]));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(g.T.size()));
}

BENCHMARK_CAPTURE(BM_TransportRow, thol, "thol")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OnePropertyEvaluation, thol, "thol")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PropsRow, thol, "thol")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TransportRow, ljts, "ljts")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OnePropertyEvaluation, ljts, "ljts")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
