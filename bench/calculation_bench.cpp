// Run time of one calculation: the typical case, and a case whose outer
// edge refines to the largest sub-interval count in every pass.
#include <benchmark/benchmark.h>

#include "model/calculation.h"

namespace {

using drill::Ext;
using drill::InitialData;
using drill::Real;

Real typed(double value) { return drill::storeAsReal(Ext(value)); }

InitialData inputs(double Np, double Dc, double phiOuter, double phiInner, double m, double Gam, double p, double S) {
    return {typed(Np), typed(Dc), typed(phiOuter), typed(phiInner), typed(m), typed(Gam), typed(p), typed(S)};
}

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

const InitialData kTypical = inputs(1000, 20, 30, 20, 5, 0, 50, 0.01);
const InitialData kRefinementCap = inputs(16, 2768.443, 40.44, 18.21, 488.124, 0.1, 94.5, 0.1901);

void BM_TypicalCalculation(benchmark::State& bench) {
    runFirstCalculation(bench, kTypical, drill::IntegrandEvaluation::RadiusTermsOnce);
}
BENCHMARK(BM_TypicalCalculation)->Unit(benchmark::kMicrosecond);

void BM_RefinementCapCalculation(benchmark::State& bench) {
    runFirstCalculation(bench, kRefinementCap, drill::IntegrandEvaluation::RadiusTermsOnce);
}
BENCHMARK(BM_RefinementCapCalculation)->Unit(benchmark::kMillisecond);

// The same two with every point evaluated in full, for comparison.
void BM_TypicalCalculationEveryPoint(benchmark::State& bench) {
    runFirstCalculation(bench, kTypical, drill::IntegrandEvaluation::EveryPoint);
}
BENCHMARK(BM_TypicalCalculationEveryPoint)->Unit(benchmark::kMicrosecond);

void BM_RefinementCapCalculationEveryPoint(benchmark::State& bench) {
    runFirstCalculation(bench, kRefinementCap, drill::IntegrandEvaluation::EveryPoint);
}
BENCHMARK(BM_RefinementCapCalculationEveryPoint)->Unit(benchmark::kMillisecond);

}  // namespace
