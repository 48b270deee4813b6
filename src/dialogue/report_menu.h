// The results report after a calculation, and the continuation menu.
#pragma once

#include "console.h"
#include "drillcalc/model_calculation.h"

namespace drill {

enum class Continuation { Recalculate, Stop };

// Prints the initial data, the heat balance and the forces of `results`
// (the calculation just run on `inputs`), then asks
// whether to go on.  Choices 1 to 5 replace one group of inputs (the feed;
// the coolant pressure with Tstr; the rake angle; the diameter; the speed)
// and answer Recalculate; any other choice answers Stop.
Continuation printReportAndAsk(Console& console, const CalculationResults& results, CalculationInputs& inputs);

}  // namespace drill
