// One point between the C interface's plain floats and the engine's model:
// the inputs as the model stores them, and a figure as the rows hold it.
#pragma once

#include "drillcalc/drillcalc.h"
#include "drillcalc/model_calculation.h"
#include "point_model.h"

namespace drill::capi {

// The nine inputs as the model takes them (each already a stored float).
CalculationInputs modelInputs(const drillcalc_inputs& in);

// A figure as the rows hold it: NaN where the point has none (a result of
// a point that faulted, a shop-floor quantity no float holds).
float heldFigure(study::Column c, const study::PointOutcome& point);

}  // namespace drill::capi
