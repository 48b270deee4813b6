// A study of 1,000,000 points through the C interface, its rows as columns
// (drillcalc_study_as_table) and as CSV (drillcalc_study), against the
// study command writing the same CSV to /dev/null, each run in turn with
// the command so that a change of the machine's load falls on both:
//
//   BM_StudyTable/JOBS, BM_StudyCsvCall/JOBS: the call's time; `ratio` is
//   that over the command's at the same moment, on JOBS threads (0: every
//   core, the command's default).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "drillcalc/drillcalc.h"
#include "study_process.h"
#include "support/study_options.h"

namespace {

// 400 speeds × 25 diameters × 5 pressures × 20 feeds, as study_bench's.
const std::vector<std::string> kMillionPoints = drill::testing::setting(
    drill::testing::workedExampleOptions(),
    {"--speed", "500:2495:5", "--diameter", "10:34:1", "--pressure", "20:100:20", "--feed", "0.005:0.1:0.005"});

double callSeconds(bool asTable, const std::string& jobs) {
    std::vector<std::string> args = drill::testing::with(kMillionPoints, {"--format", "csv"});
    if (!jobs.empty()) args.insert(args.end(), {"--jobs", jobs});
    std::vector<const char*> pointers;
    pointers.reserve(args.size());
    for (const std::string& a : args) pointers.push_back(a.c_str());
    drillcalc_study_result r{};
    r.size = sizeof r;
    drillcalc_study_table t{};
    t.size = sizeof t;
    const auto start = std::chrono::steady_clock::now();
    const int count = static_cast<int>(args.size());
    const int status = asTable ? drillcalc_study_as_table(count, pointers.data(), nullptr, nullptr, nullptr, &r, &t)
                               : drillcalc_study(count, pointers.data(), nullptr, nullptr, nullptr, &r);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status != 0 || (asTable && t.row_count != 1000000)) std::abort();
    drillcalc_study_table_free(&t);
    drillcalc_study_result_free(&r);
    return seconds;
}

void study(benchmark::State& state, bool asTable) {
    const std::string jobs = state.range(0) > 0 ? std::to_string(state.range(0)) : "";
    double call = 0;
    double command = 0;
    for (auto _ : state) {
        call = callSeconds(asTable, jobs);
        command = drill::bench::runStudyProcess(kMillionPoints, jobs).seconds;
        state.SetIterationTime(call);
    }
    state.counters["command_s"] = command;
    state.counters["ratio"] = call / command;
}

void BM_StudyTable(benchmark::State& state) { study(state, true); }
void BM_StudyCsvCall(benchmark::State& state) { study(state, false); }
BENCHMARK(BM_StudyTable)->Arg(0)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_StudyCsvCall)
    ->Arg(0)
    ->Arg(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace
