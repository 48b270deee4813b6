// The run of the program: the dialogue, then calculations with their report
// and menu until the engineer stops.
#pragma once

#include "console/console.h"

namespace drill {

// Runs the whole program on `console` and returns the process exit status:
// 0 after the end message, 1 after a run-time error report.
int runProgram(Console& console);

}  // namespace drill
