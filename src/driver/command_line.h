// The program's command line.  The calculator itself takes no arguments: it
// is driven entirely through its console dialogue.  Only the two options
// every Linux command answers are understood.
#pragma once

#include <optional>
#include <ostream>

namespace drill {

// Handles the arguments before the calculator starts.
//   * no arguments: std::nullopt, the calculator runs;
//   * "--help": a short usage on `out`, status 0;
//   * "--version": "drillcalc <version>" on `out`, status 0;
//   * anything else: one line on `err` naming the first argument not
//     understood, status 2, and the calculator does not start.
// Every argument is checked before either option acts, so a stray word next
// to "--help" is still reported.
std::optional<int> handleCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace drill
