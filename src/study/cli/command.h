// `drillcalc calc`: calculations from the command line, one point or a
// whole grid, written as a table, CSV or JSON, and drawn as a chart.
#pragma once

#include <ostream>

namespace drill::study {

// Where a long study shows its progress line on standard error: when that
// is a terminal (the program), or whatever it is (the web page, which shows
// standard error as its status line).
enum class ProgressShown { AtTerminal, Always };

// Runs the command with its own arguments (argv[0] is "calc") and returns
// the exit status (exit_status.h): 0 when every point was computed, 1 when
// any faulted, 2 for a usage or input error, 3 when the best point was asked
// for and no point keeps the limits, 4 when the output could not be written,
// 5 when the memory ran out.
int runStudyCommand(int argc, char** argv, std::ostream& out, std::ostream& err,
                    ProgressShown progress = ProgressShown::AtTerminal);

}  // namespace drill::study
