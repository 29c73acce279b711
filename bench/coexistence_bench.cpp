// One whole coexistence curve of 100 rows per equation, and how many times
// the equation is evaluated per saturation state on the way; and saturation
// states one temperature at a time, as `ljstate saturation T...` asks for
// them, 1,000 from T* = 0.7 to T_c (1 - 1e-6).
//
// Goal for thol and kn: at most 20 evaluations per state on average and
// under 5 ms per curve. An evaluation is any call of the equation's alpha_r
// in any of its forms (value, jet, rho series, jet with rounding bounds),
// each of which yields the property set or the isotherm derivatives at one
// state point. The critical point is computed once per equation and cached;
// its cost is reported apart ("critical_evaluations"), as is the coarse
// curve that single saturation states start from, kept once per equation.
#include <benchmark/benchmark.h>

#include <string>

#include "fdravel/phase/coexistence.h"
#include "fdravel/phase/critical_point.h"
#include "fdravel/eos/registry.h"
#include "fdravel/phase/saturation.h"

namespace {

// A copy of a registry equation whose four functions count their calls.
template <int I>
struct Counting {
    static inline const fdravel::eos::Equation* base = nullptr;
    static inline long calls = 0;
    static double AlphaR(double T, double rho) { ++calls; return base->alphaR(T, rho); }
    static fdravel::ad::Jet2<double> Jet(double T, double rho) { ++calls; return base->alphaRJet(T, rho); }
    static fdravel::eos::RhoSeries Series(double T, double rho) { ++calls; return base->alphaRRho(T, rho); }
    static fdravel::ad::Taylor<double, 1> Series1(double T, double rho) { ++calls; return base->alphaRRho1(T, rho); }
    static fdravel::ad::Jet2<fdravel::ad::Rounded> JetRounded(double T, double rho) { ++calls; return base->alphaRJetRounded(T, rho); }

    static fdravel::eos::Equation Make(const fdravel::eos::Equation& e) {
        base = &e;
        fdravel::eos::Equation c = e;
        c.alphaR = &AlphaR;
        c.alphaRJet = &Jet;
        c.alphaRRho = &Series;
        c.alphaRRho1 = &Series1;
        c.alphaRJetRounded = &JetRounded;
        return c;
    }
};

template <int I>
void BM_CoexistenceCurve(benchmark::State& state) {
    const fdravel::eos::Equation& eq = fdravel::eos::Equations()[I];
    const fdravel::eos::Equation counted = Counting<I>::Make(eq);
    // Google Benchmark runs this function more than once; the critical point
    // is computed (and counted) only the first time.
    static const long critical = [&] {
        Counting<I>::calls = 0;
        fdravel::phase::FindCriticalPoint(counted);
        return Counting<I>::calls;
    }();
    constexpr int kRows = 100;
    long calls = 0, curves = 0;
    for (auto _ : state) {
        Counting<I>::calls = 0;
        benchmark::DoNotOptimize(fdravel::phase::CoexistenceCurve(counted, kRows));
        calls += Counting<I>::calls;
        ++curves;
    }
    state.SetLabel(std::string(eq.Name()));
    // The last row is the critical point itself, which needs no solution.
    state.counters["evaluations_per_state"] = double(calls) / double(curves * (kRows - 1));
    state.counters["critical_evaluations"] = double(critical);
}

// Saturation() at 1,000 temperatures, each on its own.
template <int I>
void BM_SaturationOneByOne(benchmark::State& state) {
    const fdravel::eos::Equation& eq = fdravel::eos::Equations()[I];
    // Counted apart from the curves above: its own copy of the counters.
    const fdravel::eos::Equation counted = Counting<I + 10>::Make(eq);
    const fdravel::phase::CriticalPoint c = fdravel::phase::FindCriticalPoint(counted);
    fdravel::phase::Saturation(counted, 1.0);  // keeps the coarse curve
    constexpr int kTemperatures = 1000;
    long calls = 0, rounds = 0;
    for (auto _ : state) {
        Counting<I + 10>::calls = 0;
        for (int i = 0; i < kTemperatures; ++i) {
            const double T = 0.7 + (c.T * (1 - 1e-6) - 0.7) * i / (kTemperatures - 1);
            benchmark::DoNotOptimize(fdravel::phase::Saturation(counted, T));
        }
        calls += Counting<I + 10>::calls;
        ++rounds;
    }
    state.SetLabel(std::string(eq.Name()));
    state.counters["evaluations_per_state"] = double(calls) / double(rounds * kTemperatures);
}

BENCHMARK(BM_CoexistenceCurve<0>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoexistenceCurve<1>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoexistenceCurve<2>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoexistenceCurve<3>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoexistenceCurve<4>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaturationOneByOne<0>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaturationOneByOne<1>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaturationOneByOne<2>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaturationOneByOne<3>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaturationOneByOne<4>)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
