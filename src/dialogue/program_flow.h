// The run of the program: the dialogue, then calculations with their report
// and menu until the engineer stops.
#pragma once

#include "console.h"
#include "drillcalc/model_calculation.h"

namespace drill {

// Runs the whole program on `console` and returns the process exit status:
// exit_status::kSuccess after the end message, exit_status::kFault after a
// run-time error report.  Any arithmetic
// fault, in whatever stage it arises, ends up here; a console that cannot be
// read or written (IoError) passes through to the caller.
int runProgram(Console& console);

}  // namespace drill
