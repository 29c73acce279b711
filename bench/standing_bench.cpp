// ljstate props --tsv - with and without --standing, in-process, over the
// same batch: 20 isotherms T* = 0.7 .. 2.6 of 1000 densities rho* = 0.0012 ..
// 1.2 each, isotherm by isotherm (the order a simulator's scan has). The
// standing costs one saturation solve per equation and isotherm.
//
//   build/bench/standing_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "critical_point.h"
#include "model_commands.h"
#include "number_text.h"
#include "properties.h"
#include "standing.h"

namespace {

std::string Batch() {
    std::string input;
    for (int i = 0; i < 20; ++i) {
        for (int j = 1; j <= 1000; ++j) {
            AppendNumber(input, 0.7 + 0.1 * i);
            input += ' ';
            AppendNumber(input, 0.0012 * j);
            input += '\n';
        }
    }
    return input;
}

void BM_PropsBatch(benchmark::State& state, const char* eos, bool standing) {
    const std::string input = Batch();
    std::vector<std::string> args{"--eos", eos, "--tsv"};
    if (standing) args.push_back("--standing");
    args.push_back("-");
    std::FILE* sink = std::fopen("/dev/null", "w");
    for (auto _ : state) {
        std::FILE* in = std::tmpfile();
        std::fwrite(input.data(), 1, input.size(), in);
        std::rewind(in);
        std::FILE* err = std::tmpfile();
        benchmark::DoNotOptimize(RunPropsCommand(args, in, sink, err));
        std::fclose(err);
        std::fclose(in);
    }
    std::fclose(sink);
    state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK_CAPTURE(BM_PropsBatch, thol_plain, "thol", false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PropsBatch, thol_standing, "thol", true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PropsBatch, all_plain, "all", false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PropsBatch, all_standing, "all", true)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two parts of a row alone, over the same states, the critical point
// found before the clock starts: the property set, and the standing.
void BM_PropertiesAlone(benchmark::State& state, const char* eos) {
    const eos::Equation& eq = *eos::FindEquation(eos);
    for (auto _ : state) {
        eos::PropertyEvaluator properties(eq);
        for (int i = 0; i < 20; ++i) {
            for (int j = 1; j <= 1000; ++j) benchmark::DoNotOptimize(properties(0.7 + 0.1 * i, 0.0012 * j));
        }
    }
    state.SetItemsProcessed(state.iterations() * 20000);
}
void BM_StandingAlone(benchmark::State& state, const char* eos) {
    const eos::Equation& eq = *eos::FindEquation(eos);
    phase::FindCriticalPoint(eq);
    for (auto _ : state) {
        phase::StandingEvaluator standing(eq);
        for (int i = 0; i < 20; ++i) {
            for (int j = 1; j <= 1000; ++j) benchmark::DoNotOptimize(standing(0.7 + 0.1 * i, 0.0012 * j, 0.0));
        }
    }
    state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK_CAPTURE(BM_PropertiesAlone, thol, "thol")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StandingAlone, thol, "thol")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
