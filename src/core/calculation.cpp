#include "drillcalc/model_calculation.h"

#include "drillcalc/calculation_environment.h"
#include "params/parameters.h"
#include "thermal/temperature_iteration.h"

namespace drill {

const CalculationResults& Calculation::run(const CalculationInputs& inputs) {
    // The caller's floating-point environment comes back when the
    // calculation ends, by a fault too.
    const CalculationEnvironment environment;
    results_ = CalculationResults{};
    const Real lossCoef = lossCoef_;
    // A fault ends the run, as it ends the dialogue: whatever this
    // calculation computes before it fails is not handed on, and the next
    // calculation is the first of a new run.
    lossCoef_ = Real();
    const ParameterTable table = setUpParameters(inputs.initial, inputs.Tstr);
    results_ = runTemperatureIteration(inputs.initial, table, lossCoef);
    lossCoef_ = results_.lossCoef;
    return results_;
}

}  // namespace drill
