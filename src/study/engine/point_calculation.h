// One point of a study calculated: its outcome, the results or the fault
// that ended it, as every part of the study calculates one (the grid's
// points, the corners of a tolerance box, a refined or rounded point).
#pragma once

#include "drillcalc/model_calculation.h"
#include "point_model.h"

namespace drill::study {

// One point's calculation with `calc` carrying the loss coefficient from
// the one before.  A point that faults ends the run it belongs to: the next
// point on `calc` starts a new one.  (The study benchmark calculates points
// with it alone.)
PointOutcome calculatePoint(const CalculationInputs& inputs, Calculation& calc);

// The point as the first calculation of a run: the loss coefficient starts
// at 0, as it does for every point not calculated with --carry-loss.
PointOutcome calculateFirstOfRun(const CalculationInputs& inputs);

}  // namespace drill::study
