// The study command on a grid of 1,000,000 points written as CSV to
// /dev/null, as whole processes:
//
//   BM_StudyAllCores: every core against --jobs 1; `speedup` is how many
//   times faster, `cores` how many there are.
//   BM_StudyOneJobPerPoint: --jobs 1 per point against the calculation of
//   the same points alone in this process (the library, no text); `ratio`
//   is what reading the grid, formatting and writing add.
//   BM_StudyPeakMemory: the peak resident memory of the whole process for
//   10,000 and for 1,000,000 points (on every core).
//
// The first two run three times each; their medians are the figures.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "points.h"
#include "runner.h"
#include "study_process.h"
#include "support/study_options.h"
#include "value_list.h"

namespace {

// The options of a grid over speed, diameter, pressure and feed, the
// drill's angles, offset and rake as in the worked example.
std::vector<std::string> grid(const char* speeds, const char* diameters, const char* pressures, const char* feeds) {
    return drill::testing::setting(
        drill::testing::workedExampleOptions(),
        {"--speed", speeds, "--diameter", diameters, "--pressure", pressures, "--feed", feeds});
}

// 400 speeds × 25 diameters × 5 pressures × 20 feeds.
const std::vector<std::string> kMillionPoints = grid("500:2495:5", "10:34:1", "20:100:20", "0.005:0.1:0.005");
// 400 speeds × 25 feeds.
const std::vector<std::string> kTenThousandPoints = grid("500:2495:5", "20", "50", "0.005:0.125:0.005");

// The calculation of every point of the million-point grid, nothing else.
double calculationAlone() {
    using drill::study::Column;
    using drill::study::ValueList;
    auto given = [](const char* option, const char* text, Column c) {
        return ValueList::parse(option, text, c, drill::study::bareUnit(c, drill::study::Units::Own));
    };
    std::array<ValueList, drill::study::kInputCount> values = {given("--speed", "500:2495:5", Column::Np),
                                                               given("--diameter", "10:34:1", Column::Dc),
                                                               given("--outer-angle", "30", Column::phiOuter),
                                                               given("--inner-angle", "20", Column::phiInner),
                                                               given("--offset", "5", Column::m),
                                                               given("--rake", "0", Column::Gam),
                                                               given("--pressure", "20:100:20", Column::p),
                                                               given("--feed", "0.005:0.1:0.005", Column::S),
                                                               given("--chip-temp", "100", Column::Tstr)};
    const drill::study::StudyPoints points(std::move(values), std::nullopt);
    drill::study::StudyPoints::Cursor cursor(points, 0);
    const auto start = std::chrono::steady_clock::now();
    int faults = 0;
    for (std::uint64_t i = 0; i < points.count(); ++i, cursor.advance()) {
        drill::Calculation calc;
        faults += drill::study::calculatePoint(cursor.inputs(), calc).faulted ? 1 : 0;
    }
    benchmark::DoNotOptimize(faults);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_StudyAllCores(benchmark::State& state) {
    double one = 0;
    double all = 0;
    for (auto _ : state) {
        one = drill::bench::runStudyProcess(kMillionPoints, "1").seconds;
        all = drill::bench::runStudyProcess(kMillionPoints, "").seconds;
        state.SetIterationTime(all);
    }
    state.counters["speedup"] = one / all;
    state.counters["cores"] = std::thread::hardware_concurrency();
}
BENCHMARK(BM_StudyAllCores)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

void BM_StudyOneJobPerPoint(benchmark::State& state) {
    double process = 0;
    double alone = 0;
    for (auto _ : state) {
        process = drill::bench::runStudyProcess(kMillionPoints, "1").seconds;
        alone = calculationAlone();
        state.SetIterationTime(process / 1e6);
    }
    state.counters["calculation_us"] = alone;  // per point: seconds / 10^6 × 10^6
    state.counters["ratio"] = process / alone;
}
BENCHMARK(BM_StudyOneJobPerPoint)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

void BM_StudyPeakMemory(benchmark::State& state) {
    drill::bench::StudyRun small;
    drill::bench::StudyRun large;
    for (auto _ : state) {
        small = drill::bench::runStudyProcess(kTenThousandPoints, "");
        large = drill::bench::runStudyProcess(kMillionPoints, "");
        state.SetIterationTime(large.seconds);
    }
    state.counters["tenThousand_kB"] = static_cast<double>(small.peakKilobytes);
    state.counters["million_kB"] = static_cast<double>(large.peakKilobytes);
}
BENCHMARK(BM_StudyPeakMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
