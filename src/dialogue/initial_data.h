// The initial-data dialogue that opens every run.
#pragma once

#include "console.h"
#include "drillcalc/model_calculation.h"

namespace drill {

// Prints the title and the two prompts and fills the initial data from two
// input lines: Np, Dc, phiOuter, phiInner, m, Gam, then p, S.  The values
// pass as typed: no range test, no change of unit.
void readInitialData(Console& console, InitialData& initial);

}  // namespace drill
