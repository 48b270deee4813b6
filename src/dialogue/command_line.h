// The program's command line.  The calculator takes no data as arguments: it
// is driven entirely through its console dialogue.  Besides the two options
// every Linux command answers, one option chooses the character set of its
// texts.
#pragma once

#include <optional>
#include <ostream>

#include "encoding.h"

namespace drill {

// What the arguments ask of the calculator.
struct CommandLineOptions {
    // "--charset NAME" or "--charset=NAME": the texts in that character set
    // wherever they go; without it the console chooses
    // (chooseConsoleEncoding).
    std::optional<Encoding> charset;
};

// Handles the arguments before the calculator starts.
//   * no arguments, or only --charset: std::nullopt, the calculator runs
//     with `options`;
//   * "-h" or "--help": the usage, with the inputs and their units, on
//     `out`, status 0;
//   * "-V" or "--version": the version, copyright and licence lines on
//     `out`, status 0;
//   * a failed write of either: a message on `err`, exit_status::kIoError;
//   * anything else, and a character set the console cannot write in: one
//     line on `err` naming the first argument not understood, status 2, and
//     the calculator does not start.
// Every argument is checked before either option acts, so a stray word next
// to "--help" is still reported; when both options are given, the first one
// acts.  Arguments are quoted in messages (quoteArgument).
std::optional<int> handleCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err,
                                     CommandLineOptions& options);

}  // namespace drill
