// The numeric input line as the engineer types it: the input marker, the
// typed characters with echo and a few editing keys, and Enter.
#pragma once

#include "console.h"
#include "input_line.h"

namespace drill {

// Writes the input marker "? ", then reads one line into `line` with echo
// until Enter or the end of input, and writes a line break.  The line starts
// empty.
//
// Keys: a printable character is appended and echoed while the line holds
// fewer than 255; Backspace and the left arrow erase the last character
// (back, blank, back); Esc erases the whole line that way; every other key
// is ignored.  After the end of input every line reads as an empty one.  At
// a terminal, a stop and continue while the line is typed shows the marker
// and the line so far again on a fresh line.
void readInputLine(Console& console, InputLine& line);

}  // namespace drill
