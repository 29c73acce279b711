// ljstate props --tsv - with and without --standing, in-process, over two
// batches of 20,000 lines: 20 isotherms T* = 0.7 .. 2.6 of 1000 densities
// rho* = 0.0012 .. 1.2 each, isotherm by isotherm (the order a simulator's
// scan has), and the same number of states spread over T* = 0.7 .. 3,
// rho* = 0.01 .. 1 with the temperature changing from line to line. Along an
// isotherm the standing costs one saturation solve per equation and
// isotherm; spread, it reads the superancillary tables at every line and
// checks the bounds only for states close to one.
//
//   build/bench/standing_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "fdravel/phase/critical_point.h"
#include "cli/model_commands.h"
#include "fdravel/common/number_text.h"
#include "fdravel/eos/properties.h"
#include "fdravel/phase/standing.h"

namespace {

constexpr int kLines = 20000;

std::vector<std::pair<double, double>> Isotherms() {
    std::vector<std::pair<double, double>> states;
    for (int i = 0; i < 20; ++i) {
        for (int j = 1; j <= 1000; ++j) states.emplace_back(0.7 + 0.1 * i, 0.0012 * j);
    }
    return states;
}

// Two strides coprime to the count visit every grid value once, the
// temperature a different one on each line.
std::vector<std::pair<double, double>> Spread() {
    std::vector<std::pair<double, double>> states;
    for (long long i = 0; i < kLines; ++i) {
        states.emplace_back(0.7 + 2.3 * static_cast<double>((i * 7919) % kLines) / kLines,
                            0.01 + 0.99 * static_cast<double>((i * 104729) % kLines) / kLines);
    }
    return states;
}

std::vector<std::pair<double, double>> States(bool spread) { return spread ? Spread() : Isotherms(); }

std::string Batch(bool spread) {
    std::string input;
    for (const auto& [T, rho] : States(spread)) {
        fdravel::AppendNumber(input, T);
        input += ' ';
        fdravel::AppendNumber(input, rho);
        input += '\n';
    }
    return input;
}

void BM_PropsBatch(benchmark::State& state, const char* eos, bool spread, bool standing) {
    const std::string input = Batch(spread);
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
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK_CAPTURE(BM_PropsBatch, thol_isotherms_plain, "thol", false, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PropsBatch, thol_isotherms_standing, "thol", false, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PropsBatch, all_isotherms_plain, "all", false, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PropsBatch, all_isotherms_standing, "all", false, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PropsBatch, all_spread_plain, "all", true, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PropsBatch, all_spread_standing, "all", true, true)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two parts of a row alone, over the same states, the critical point
// found before the clock starts: the property set, and the standing. Plain
// props pays both (it counts the rows that are not stable or not in range),
// so their sum against the property set alone is the standing's cost.
void BM_PropertiesAlone(benchmark::State& state, const char* eos, bool spread) {
    const fdravel::eos::Equation& eq = *fdravel::eos::FindEquation(eos);
    const std::vector<std::pair<double, double>> states = States(spread);
    for (auto _ : state) {
        fdravel::eos::PropertyEvaluator properties(eq);
        for (const auto& [T, rho] : states) benchmark::DoNotOptimize(properties(T, rho));
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
void BM_StandingAlone(benchmark::State& state, const char* eos, bool spread) {
    const fdravel::eos::Equation& eq = *fdravel::eos::FindEquation(eos);
    const std::vector<std::pair<double, double>> states = States(spread);
    fdravel::phase::FindCriticalPoint(eq);
    for (auto _ : state) {
        fdravel::phase::StandingEvaluator standing(eq);
        for (const auto& [T, rho] : states) benchmark::DoNotOptimize(standing(T, rho, 0.0));
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK_CAPTURE(BM_PropertiesAlone, thol_isotherms, "thol", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StandingAlone, thol_isotherms, "thol", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PropertiesAlone, thol_spread, "thol", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StandingAlone, thol_spread, "thol", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PropertiesAlone, nicolas_spread, "nicolas", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StandingAlone, nicolas_spread, "nicolas", true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
