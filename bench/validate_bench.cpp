// ljstate validate on a user's file of 1,000,000 isotherm rows (T, rho, p),
// in-process: reading and checking the file, and every equation's property
// set at every row. The goal is well under 30 s for `--eos all`; the
// reading alone is measured beside it.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "fdravel/simdata/csv_data_reader.h"
#include "cli/model_commands.h"

namespace {

constexpr int kRows = 1'000'000;

// Written once per process into the temporary directory; removed at exit.
const std::filesystem::path& IsothermFile() {
    static const std::filesystem::path path = [] {
        const std::filesystem::path p =
            std::filesystem::temp_directory_path() / ("fdravel-validate-bench-" + std::to_string(::getpid()) + ".csv");
        std::ofstream out(p, std::ios::binary);
        out << "T,rho,p\n";
        char line[64];
        for (int i = 0; i < kRows; ++i) {
            // Fluid states over T* = 1 .. 3.45 and rho* = 0.001 .. 0.9.
            const int n = std::snprintf(line, sizeof line, "%.4g,%.4g,%.6g\n", 1.0 + (i % 50) * 0.05,
                                        0.001 + (i % 900) * 0.001, 0.01 + (i % 1000) * 0.002);
            out.write(line, n);
        }
        std::atexit([] { std::filesystem::remove(path); });
        return p;
    }();
    return path;
}

void BM_ReadDataFile(benchmark::State& state) {
    const std::filesystem::path& file = IsothermFile();
    for (auto _ : state) {
        const fdravel::simdata::DataSet set = fdravel::simdata::ReadDataFile(file);
        benchmark::DoNotOptimize(set.rows());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ReadDataFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ValidateAllEquations(benchmark::State& state) {
    const std::vector<std::string> args = {"--data", IsothermFile().string(), "--eos", "all"};
    const ModelCommand* validate = FindModelCommand("validate");
    std::FILE* out = std::fopen("/dev/null", "w");
    for (auto _ : state) {
        if (validate->run(args, stdin, out, stderr) != 0) state.SkipWithError("validate failed");
    }
    std::fclose(out);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ValidateAllEquations)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
