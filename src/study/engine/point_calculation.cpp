/*
 * Runs one point's calculation and turns an ArithmeticFault into fields of the outcome, so callers
 * test `faulted` before they use the results.
 */
#include "point_calculation.h"

namespace drill::study {

PointOutcome calculatePoint(const CalculationInputs& inputs, Calculation& calc) {
    PointOutcome point;
    // Copied before the run, so that a faulted point still carries its inputs.
    point.inputs = inputs;
    try {
        point.results = calc.run(inputs);
    } catch (const ArithmeticFault& fault) {
        point.faulted = true;
        point.error = fault.error();
        point.location = fault.location();
    }
    return point;
}

PointOutcome calculateFirstOfRun(const CalculationInputs& inputs) {
    Calculation calc;  // a new run: the loss coefficient starts at 0
    return calculatePoint(inputs, calc);
}

}  // namespace drill::study
