// The run-time error report written when an arithmetic fault ends the run.
#pragma once

#include "console.h"
#include "drillcalc/arithmetic.h"

namespace drill {

// Writes, from a fresh line: "Error", the error number, " at pgm-ctr:" and
// the location number of the failed step, each number in the blank, digits,
// blank form of a positive whole number.  On a pipe or a file nothing
// follows it, not even a line break; at a terminal a line break does.  The
// caller then ends the run.
void reportArithmeticFault(Console& console, ErrorNumber error, int location);

}  // namespace drill
