// Run time of one calculation: the typical case, and a case whose outer
// edge refines to the largest sub-interval count in every pass.
#include <benchmark/benchmark.h>

#include "model/calculation.h"
#include "support/example_inputs.h"

namespace {

using drill::InitialData;

// The first calculation of a run: each iteration starts from a fresh state,
// so the loss coefficient is 0 and the iteration runs three passes.
void runFirstCalculation(benchmark::State& bench, const InitialData& initial, drill::IntegrandEvaluation evaluation) {
    for (auto _ : bench) {
        drill::Calculation calc(evaluation);
        benchmark::DoNotOptimize(calc.run(initial).M);
    }
    drill::Calculation calc(evaluation);
    calc.run(initial);
    bench.counters["passes"] = calc.results().passes;
    bench.counters["outerSubintervals"] = calc.state().finestSubintervals[2];
}

const InitialData kTypical = drill::testing::workedExample();
const InitialData kRefinementCap = drill::testing::refinementCapExample();

// The two cases, each as the program evaluates it and with every point of
// the edge integrals evaluated in full, for comparison.
struct Case {
    const char* name;
    const InitialData* initial;
    drill::IntegrandEvaluation evaluation;
    benchmark::TimeUnit unit;
};
constexpr auto kOnce = drill::IntegrandEvaluation::RadiusTermsOnce;
constexpr auto kEveryPoint = drill::IntegrandEvaluation::EveryPoint;

const bool kRegistered = [] {
    for (const Case& c :
         {Case{"BM_TypicalCalculation", &kTypical, kOnce, benchmark::kMicrosecond},
          Case{"BM_RefinementCapCalculation", &kRefinementCap, kOnce, benchmark::kMillisecond},
          Case{"BM_TypicalCalculationEveryPoint", &kTypical, kEveryPoint, benchmark::kMicrosecond},
          Case{"BM_RefinementCapCalculationEveryPoint", &kRefinementCap, kEveryPoint, benchmark::kMillisecond}}) {
        benchmark::RegisterBenchmark(c.name, runFirstCalculation, *c.initial, c.evaluation)->Unit(c.unit);
    }
    return true;
}();

}  // namespace
