// Many points through the C interface's columns (drillcalc_calculate_columns)
// against the study command on the same grid of 100,000 points, --jobs 1,
// its CSV to /dev/null:
//
//   BM_ColumnsOneThread: the time per point on one thread; `ratio` is that
//   over the command's per point (the goal: at most 1.3).
//   BM_ColumnsAllCores: on every core; `speedup` over one thread.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "drillcalc/drillcalc.h"
#include "study_process.h"
#include "support/column_table.h"
#include "support/study_options.h"

namespace {

constexpr int kSpeeds = 400;  // 500, 505, ... 2495 rev/min
constexpr int kFeeds = 250;   // 0.0002, 0.0004, ... 0.05 cm/rev
constexpr std::size_t kPoints = static_cast<std::size_t>(kSpeeds) * kFeeds;

// The worked example, its speed and feed over the grid.
const std::vector<std::string> kGrid = drill::testing::setting(
    drill::testing::workedExampleOptions(), {"--speed", "500:2495:5", "--feed", "0.0002:0.05:0.0002"});

// The grid's points as the command stores them (the last input varying
// fastest), and room for every result.
struct Grid : drill::test::ColumnTable {
    Grid() : ColumnTable(kPoints) {
        for (int s = 0; s < kSpeeds; ++s)
            for (int f = 0; f < kFeeds; ++f) {
                const std::size_t i = static_cast<std::size_t>(s) * kFeeds + f;
                char feed[16];
                std::snprintf(feed, sizeof feed, "0.%04d", 2 * (f + 1));
                const float point[] = {
                    static_cast<float>(500 + 5 * s), 20, 30, 20, 5, 0, 50, std::strtof(feed, nullptr), 100};
                for (std::size_t k = 0; k < 9; ++k) in[k][i] = point[k];
            }
    }
    double seconds(int threads) {
        const auto start = std::chrono::steady_clock::now();
        if (drillcalc_calculate_columns(&c, threads) < 0) std::abort();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

void BM_ColumnsOneThread(benchmark::State& state) {
    Grid grid;
    double columns = 0;
    double command = 0;
    for (auto _ : state) {
        columns = grid.seconds(1);
        command = drill::bench::runStudyProcess(kGrid, "1").seconds;
        state.SetIterationTime(columns / kPoints);
    }
    state.counters["command_us"] = command / kPoints * 1e6;
    state.counters["ratio"] = columns / command;
}
BENCHMARK(BM_ColumnsOneThread)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

void BM_ColumnsAllCores(benchmark::State& state) {
    Grid grid;
    double one = 0;
    double all = 0;
    for (auto _ : state) {
        one = grid.seconds(1);
        all = grid.seconds(0);
        state.SetIterationTime(all);
    }
    state.counters["speedup"] = one / all;
}
BENCHMARK(BM_ColumnsAllCores)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
