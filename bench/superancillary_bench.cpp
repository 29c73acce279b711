// What the superancillary tables buy, per equation, measured in one run:
// one saturation state against one property set (the goal: at most 3
// times, through Python), the critical point, and a 100-row coexistence curve
// with spinodals (goal: under 100 us), each beside the iterative solver.
#include <benchmark/benchmark.h>

#include <exception>
#include <string>

#include "fdravel/phase/coexistence.h"
#include "fdravel/phase/critical_point.h"
#include "fdravel/eos/properties.h"
#include "fdravel/eos/registry.h"
#include "fdravel/phase/saturation.h"

namespace {

// Temperatures over the whole curve, the same for every benchmark.
double TemperatureAt(long i, double Tc) { return 0.7 + (0.999 * Tc - 0.7) * double(i % 1000) / 999; }

template <int I>
void BM_Props(benchmark::State& state) {
    const fdravel::eos::Equation& eq = fdravel::eos::Equations()[I];
    const double Tc = fdravel::phase::FindCriticalPoint(eq).T;
    long i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(fdravel::eos::ComputeProperties(eq, TemperatureAt(i++, Tc), 0.5));
    state.SetLabel(std::string(eq.Name()));
}

template <int I>
void BM_Saturation(benchmark::State& state) {
    const fdravel::eos::Equation& eq = fdravel::eos::Equations()[I];
    const fdravel::phase::Solver solver = state.range(0) ? fdravel::phase::Solver::Exact : fdravel::phase::Solver::Tables;
    const double Tc = fdravel::phase::FindCriticalPoint(eq).T;
    long i = 0;
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(fdravel::phase::Saturation(eq, TemperatureAt(i++, Tc), solver));
        } catch (const std::exception&) {
            // The iterative solver refuses a few of nicolas's states (its
            // rounding exceeds the check); counted in the time all the same.
        }
    }
    state.SetLabel(std::string(eq.Name()) + (state.range(0) ? " exact" : " tables"));
}

template <int I>
void BM_CriticalPointFromTable(benchmark::State& state) {
    const fdravel::eos::Equation& eq = fdravel::eos::Equations()[I];
    for (auto _ : state) benchmark::DoNotOptimize(fdravel::phase::FindCriticalPoint(eq));
    state.SetLabel(std::string(eq.Name()));
}

template <int I>
void BM_Curve(benchmark::State& state) {
    const fdravel::eos::Equation& eq = fdravel::eos::Equations()[I];
    const fdravel::phase::Solver solver = state.range(0) ? fdravel::phase::Solver::Exact : fdravel::phase::Solver::Tables;
    fdravel::phase::FindCriticalPoint(eq, solver);  // the exact one is cached after its first call
    for (auto _ : state) benchmark::DoNotOptimize(fdravel::phase::CoexistenceCurve(eq, 100, solver));
    state.SetLabel(std::string(eq.Name()) + (state.range(0) ? " exact" : " tables"));
}

#define FDRAVEL_EVERY_EQUATION(I)                                          \
    BENCHMARK(BM_Props<I>)->Unit(benchmark::kMicrosecond);                 \
    BENCHMARK(BM_Saturation<I>)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond); \
    BENCHMARK(BM_CriticalPointFromTable<I>)->Unit(benchmark::kMicrosecond); \
    BENCHMARK(BM_Curve<I>)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
FDRAVEL_EVERY_EQUATION(0)
FDRAVEL_EVERY_EQUATION(1)
FDRAVEL_EVERY_EQUATION(2)
FDRAVEL_EVERY_EQUATION(3)
FDRAVEL_EVERY_EQUATION(4)
FDRAVEL_EVERY_EQUATION(5)
FDRAVEL_EVERY_EQUATION(6)

}  // namespace

BENCHMARK_MAIN();
