// The program's command line.  The calculator itself takes no arguments: it
// is driven entirely through its console dialogue.  Only the two options
// every Linux command answers are understood.
#pragma once

#include <optional>
#include <ostream>

namespace drill {

// Handles the arguments before the calculator starts.
//   * no arguments: std::nullopt, the calculator runs;
//   * "-h" or "--help": the usage, with the inputs and their units, on
//     `out`, status 0;
//   * "-V" or "--version": the version, copyright and licence lines on
//     `out`, status 0;
//   * anything else: one line on `err` naming the first argument not
//     understood, status 2, and the calculator does not start.
// Every argument is checked before either option acts, so a stray word next
// to "--help" is still reported; when both options are given, the first
// one acts.
std::optional<int> handleCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace drill
