#include "error_report.h"

#include <string>

namespace drill {

namespace {

// A positive whole number as the console prints one: blank, digits, blank.
std::string wholeNumberText(int n) {
    std::string text(1, ' ');
    text += std::to_string(n);
    text += ' ';
    return text;
}

}  // namespace

void reportArithmeticFault(Console& console, ErrorNumber error, int location) {
    // Always a line break first, even at the start of a line.
    console.lineBreak();
    console.writeItem("Error");
    console.writeItem(wholeNumberText(error));
    console.writeItem(" at pgm-ctr:");
    console.writeItem(wholeNumberText(location));
    // At a terminal the shell's prompt then starts a line of its own; a pipe
    // or a file keeps the report as it is, ending with the blank.
    if (console.atTerminal()) console.lineBreak();
    console.flush();
}

}  // namespace drill
