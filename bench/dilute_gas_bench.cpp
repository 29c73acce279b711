// Speed of the dilute gas: eta0*, lambda0* and (rho D)0* of each potential,
// at temperatures spread over the liquid and gas range (a new T* every call).
// The full potential's collision integrals come from Kim and Monroe's fit,
// the truncated potential's from its compiled table.
//
//   build/bench/dilute_gas_bench
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "fdravel/transport/dilute_gas.h"

namespace {

constexpr std::array<double, 8> kTemperatures = {0.45, 0.7, 0.95, 1.3, 2.0, 3.5, 6.0, 12.0};

void DiluteGas(benchmark::State& state, fdravel::models::Potential potential) {
    std::size_t i = 0;
    for (auto _ : state) {
        const double T = kTemperatures[i++ % kTemperatures.size()];
        benchmark::DoNotOptimize(fdravel::transport::DiluteGas(potential, T));
    }
}

BENCHMARK_CAPTURE(DiluteGas, lj_full, fdravel::models::Potential::kFull);
BENCHMARK_CAPTURE(DiluteGas, lj_ts, fdravel::models::Potential::kTruncatedShifted2_5);

}  // namespace

BENCHMARK_MAIN();
