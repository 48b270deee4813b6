// The iteration that repeats force computation and heat balance until the
// temperature of the cutting zone settles.
#pragma once

#include "drillcalc/model_calculation.h"
#include "params/parameter_table.h"

namespace drill {

// Runs passes of coolant flow, edge forces, heat balance and temperature on
// the table set up for `initial`, until the temperature changes by less
// than 0.2 degrees from one pass to the next.  The first pass starts from
// the loss coefficient `lossCoef`, which the previous calculation of the run
// left.  The results are those of the last pass, with the record of every
// pass; their lossCoef is the one to hand to the next calculation.  Dc = 0
// is a division by zero in the first pass's temperature.
CalculationResults runTemperatureIteration(const InitialData& initial, const ParameterTable& table, Real lossCoef);

}  // namespace drill
