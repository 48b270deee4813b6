/*
 * Runs a calculation in place on a state that outlives it, then copies the results out.
 */
#include "model/calculation.h"

#include "params/parameters.h"
#include "thermal/temperature_iteration.h"

namespace drill {

void runCalculationStages(CalcState& state) {
    setUpParameters(state);
    runTemperatureIteration(state);
}

Calculation::Calculation(IntegrandEvaluation evaluation) { state_.integrandEvaluation = evaluation; }

const CalculationResults& Calculation::run(const InitialData& initial) { return run(initial, Ext(100)); }

const CalculationResults& Calculation::run(const InitialData& initial, Real Tstr) {
    state_.initial = initial;
    // setUpParameters leaves this table entry alone, so the value set here survives into the
    // iteration.
    state_.Tstr() = Tstr;
    // Cleared before the stages, so a fault thrown there leaves default results, not the previous
    // run's.
    results_ = CalculationResults{};
    runCalculationStages(state_);
    const CalcState& s = state_;
    // Filled by position: the order must match the struct's fields, and since all but passes are
    // Real, a swap would still compile.
    results_ = CalculationResults{s.Qsoz,
                                  s.YT,
                                  s.M,
                                  s.QZ,
                                  s.QZstr,
                                  s.QZsoz,
                                  s.HeatNet,
                                  s.Temp,
                                  s.Mscaled,
                                  s.dTemp,
                                  s.sigma,
                                  s.mu,
                                  s.lossCoef,
                                  s.passes};
    return results_;
}

}  // namespace drill
