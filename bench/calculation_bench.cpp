// Run time of one calculation through the library: the typical case, and a
// case whose outer edge refines to the largest sub-interval count in every
// pass.
#include <benchmark/benchmark.h>

#include "drillcalc/model_calculation.h"
#include "support/example_inputs.h"

namespace {

using drill::InitialData;

// The first calculation of a run: each iteration starts from a fresh object,
// so the loss coefficient is 0 and the iteration runs three passes.
void runFirstCalculation(benchmark::State& bench, const InitialData& initial) {
    const drill::Real Tstr = drill::testing::typed(100);
    for (auto _ : bench) {
        drill::Calculation calc;
        benchmark::DoNotOptimize(calc.run(initial, Tstr).M);
    }
    drill::Calculation calc;
    const drill::CalculationResults& r = calc.run(initial, Tstr);
    bench.counters["passes"] = r.passes;
    bench.counters["outerSubintervals"] = r.passRecords().back().outerSubintervals;
}

void BM_TypicalCalculation(benchmark::State& bench) { runFirstCalculation(bench, drill::testing::workedExample()); }
BENCHMARK(BM_TypicalCalculation)->Unit(benchmark::kMicrosecond);

void BM_RefinementCapCalculation(benchmark::State& bench) {
    runFirstCalculation(bench, drill::testing::refinementCapExample());
}
BENCHMARK(BM_RefinementCapCalculation)->Unit(benchmark::kMillisecond);

}  // namespace
