// Speed of the equations of the registry: alpha_r alone, p* alone and the
// whole property set, for each equation at a liquid state point. The set
// reuses B2(T*) while T* stays the same, as along an isotherm;
// property_set_new_T changes T* at every call.
//
//   build/bench/models_bench
//
// The figure of merit is the ratio of the property set to alpha_r alone,
// measured in the same run (the counter "per_alpha_r" of the set's lines).
#include <benchmark/benchmark.h>

#include <string>

#include "fdravel/eos/properties.h"
#include "fdravel/eos/registry.h"

namespace {

constexpr double kT = 1.0, kRho = 0.71;

void AlphaR(benchmark::State& state, const fdravel::eos::Equation* eq) {
    double rho = kRho;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rho);
        benchmark::DoNotOptimize(eq->alphaR(kT, rho));
    }
}

void Pressure(benchmark::State& state, const fdravel::eos::Equation* eq) {
    double rho = kRho;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rho);
        benchmark::DoNotOptimize(fdravel::eos::Pressure(*eq, kT, rho));
    }
}

void PropertySet(benchmark::State& state, const fdravel::eos::Equation* eq) {
    double rho = kRho;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rho);
        benchmark::DoNotOptimize(fdravel::eos::ComputeProperties(*eq, kT, rho));
    }
}

// The property set with a new temperature at every call, so that nothing
// that depends on T* alone is reused.
void PropertySetNewTemperature(benchmark::State& state, const fdravel::eos::Equation* eq) {
    double T = kT;
    for (auto _ : state) {
        T = T < 1.5 ? T + 1e-7 : kT;
        benchmark::DoNotOptimize(fdravel::eos::ComputeProperties(*eq, T, kRho));
    }
}

// Registers the benchmarks of every equation.
int Register() {
    for (const fdravel::eos::Equation& eq : fdravel::eos::Equations()) {
        const std::string name(eq.Name());
        benchmark::RegisterBenchmark(("alpha_r/" + name).c_str(), AlphaR, &eq);
        benchmark::RegisterBenchmark(("pressure/" + name).c_str(), Pressure, &eq);
        benchmark::RegisterBenchmark(("property_set/" + name).c_str(), PropertySet, &eq);
        benchmark::RegisterBenchmark(("property_set_new_T/" + name).c_str(), PropertySetNewTemperature, &eq);
    }
    return 0;
}
const int kRegistered = Register();

}  // namespace

BENCHMARK_MAIN();
