// The tab-separated batch of ljstate on 100,000 state points, in-process:
// reading the lines, both equations, the 22 texts and the output buffer.

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "classic/state_point_texts.h"
#include "cli/tsv_batch.h"

namespace {

constexpr int kPoints = 100'000;

// Fluid states spread over T* = 0.5 .. 5 and rho* = 0.01 .. 0.99, written the
// way a script would write them.
std::string MakeInput() {
    std::string in;
    char line[64];
    for (long long i = 0; i < kPoints; ++i) {
        // Two strides coprime to the count visit every grid value once.
        const double T = 0.5 + 4.5 * static_cast<double>((i * 7919) % kPoints) / kPoints;
        const double rho = 0.01 + 0.98 * static_cast<double>((i * 104729) % kPoints) / kPoints;
        const int n = std::snprintf(line, sizeof line, "%.6g %.6g\n", T, rho);
        in.append(line, static_cast<std::size_t>(n));
    }
    return in;
}

// Everything but the system calls: input handed over in 64 KiB pieces as the
// reads would, output gathered and thrown away.
void BM_TsvBatch(benchmark::State& state) {
    const std::string input = MakeInput();
    std::size_t outBytes = 0;
    for (auto _ : state) {
        std::size_t errBytes = 0;
        TsvBatch batch([&](std::string_view s) { outBytes += s.size(); },
                       [&](std::string_view s) { errBytes += s.size(); });
        for (std::size_t at = 0; at < input.size(); at += 1 << 16) {
            batch.Feed(std::string_view(input).substr(at, 1 << 16));
        }
        const int status = batch.Finish();
        if (status != 0 || errBytes != 0) state.SkipWithError("a point failed");
        benchmark::DoNotOptimize(outBytes);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
    state.counters["out_bytes_per_point"] =
        static_cast<double>(outBytes) / static_cast<double>(state.iterations() * kPoints);
}
BENCHMARK(BM_TsvBatch)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same through the stdio streams, as the executable runs it: a memory
// stream in, /dev/null out.
void BM_TsvBatchThroughFiles(benchmark::State& state) {
    std::string input = MakeInput();
    std::FILE* out = std::fopen("/dev/null", "w");
    std::FILE* err = std::fopen("/dev/null", "w");
    if (out == nullptr || err == nullptr) {
        state.SkipWithError("cannot open /dev/null");
        return;
    }
    for (auto _ : state) {
        std::FILE* in = fmemopen(input.data(), input.size(), "r");
        const int status = RunTsvBatch(in, out, err);
        std::fclose(in);
        if (status != 0) state.SkipWithError("a point failed");
    }
    std::fclose(out);
    std::fclose(err);
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_TsvBatchThroughFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same points through CalculateStatePoint alone (both equations and the
// 22 texts), for the share of the batch that is the calculation itself.
void BM_StatePointsAlone(benchmark::State& state) {
    const std::string input = MakeInput();
    std::vector<std::pair<std::string_view, std::string_view>> points;
    for (std::string_view rest = input; !rest.empty();) {
        const std::size_t space = rest.find(' ');
        const std::size_t nl = rest.find('\n');
        points.emplace_back(rest.substr(0, space), rest.substr(space + 1, nl - space - 1));
        rest.remove_prefix(nl + 1);
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const auto& [T, rho] : points) {
            CalculateStatePoint(T, rho, [&](std::string_view, const std::string& text) { bytes += text.size(); });
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_StatePointsAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
