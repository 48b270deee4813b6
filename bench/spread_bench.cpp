// The spread over samples of the tolerance box (--samples) against as many
// plain points, the pressure ±10% and the chip temperature setting ±20 °C
// around each of the worked example's drill's points:
//
//   BM_SpreadStudy: whole processes, their CSV to /dev/null: a study of
//   10^4 points (400 speeds × 25 feeds) of 10^3 samples each against a
//   grid of the same 10^7 calculations as plain points, each of the 10^4
//   with a grid of 25 pressures × 40 chip temperatures over the same box,
//   every row written.  `ratio` is the sampled study's time over the plain
//   one's: the goal is at most 1.2.  On every core, or on as many threads
//   as DRILLCALC_BENCH_JOBS says (on a machine others share).
//   BM_SpreadSamplingLoop: the sampling loop alone in this process, on one
//   thread: 16 points of 500 samples (the draws, the calculations, the
//   judging and the percentiles) against the calculation alone of 8,000
//   points of the same box grid; `ratio` is what the draws and percentiles
//   add.
//
// Each runs three times; the medians are the figures.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "input_units.h"
#include "point_calculation.h"
#include "point_spread.h"
#include "points.h"
#include "study_process.h"
#include "support/study_options.h"
#include "value_list.h"

namespace {

using drill::testing::setting;
using drill::testing::with;
using drill::testing::workedExampleOptions;

// The study as a whole process, its output to /dev/null: its time.
double study(const std::vector<std::string>& options) {
    const char* jobs = std::getenv("DRILLCALC_BENCH_JOBS");
    return drill::bench::runStudyProcess(options, jobs != nullptr ? jobs : "").seconds;
}

const std::vector<std::string> kPoints =
    setting(workedExampleOptions(), {"--speed", "500:2495:5", "--feed", "0.005:0.125:0.005"});
const std::vector<std::string> kSampled =
    with(kPoints, {"--tolerance", "p=±10%", "--tolerance", "Tstr=±20", "--samples", "1000"});
const std::vector<std::string> kPlain = setting(kPoints, {"--pressure", "45:54.6:0.4", "--chip-temp", "80:119:1"});

void BM_SpreadStudy(benchmark::State& state) {
    double sampled = 0;
    double plain = 0;
    for (auto _ : state) {
        sampled = study(kSampled);
        plain = study(kPlain);
        state.SetIterationTime(sampled);
    }
    state.counters["plain_s"] = plain;
    state.counters["ratio"] = sampled / plain;
}
BENCHMARK(BM_SpreadStudy)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

// 16 speeds of the worked example's drill.
drill::study::StudyPoints loopPoints(const char* pressures, const char* chipTemperatures) {
    using drill::study::Column;
    using drill::study::ValueList;
    auto given = [](const char* option, const char* text, Column c) {
        return ValueList::parse(option, text, c, drill::study::bareUnit(c, drill::study::Units::Own));
    };
    std::array<ValueList, drill::study::kInputCount> values = {given("--speed", "1000:1750:50", Column::Np),
                                                               given("--diameter", "20", Column::Dc),
                                                               given("--outer-angle", "30", Column::phiOuter),
                                                               given("--inner-angle", "20", Column::phiInner),
                                                               given("--offset", "5", Column::m),
                                                               given("--rake", "0", Column::Gam),
                                                               given("--pressure", pressures, Column::p),
                                                               given("--feed", "0.01", Column::S),
                                                               given("--chip-temp", chipTemperatures, Column::Tstr)};
    return {std::move(values), std::nullopt};
}

void BM_SpreadSamplingLoop(benchmark::State& state) {
    using namespace drill::study;
    drill::setUpArithmeticEnvironment();
    const StudyPoints centres = loopPoints("50", "100");
    const StudyPoints grid = loopPoints("45:54.5:0.5", "80:119:1.6");  // 20 × 25 around each
    const std::vector<Tolerance> box = {parseTolerance("p=±10%", Units::Own), parseTolerance("Tstr=±20", Units::Own)};
    std::vector<Column> results;
    for (const Column c : allColumns()) {
        if (kindOf(c) == ColumnKind::Result) results.push_back(c);
    }
    const SpreadSampler sampler(SampleDraws(1, box), 500, {parseLimit("Temp<=900", Units::Own)}, results);
    double sampling = 0;
    double alone = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        StudyPoints::Cursor at(centres, 0);
        float share = 0;
        for (std::uint64_t i = 0; i < centres.count(); ++i, at.advance())
            share += sampler.spreadOf(at.inputs()).breakShare;
        benchmark::DoNotOptimize(share);
        sampling = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        StudyPoints::Cursor plain(grid, 0);
        int faults = 0;
        for (std::uint64_t i = 0; i < grid.count(); ++i, plain.advance())
            faults += calculateFirstOfRun(plain.inputs()).faulted ? 1 : 0;
        benchmark::DoNotOptimize(faults);
        alone = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(sampling);
    }
    state.counters["calculation_s"] = alone;
    state.counters["ratio"] = sampling / alone;
}
BENCHMARK(BM_SpreadSamplingLoop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace
