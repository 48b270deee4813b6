// What the program's console needs however the program ends: its output
// handed on, at std::exit too, and the terminal's or console window's own
// settings put back.  Shared by both systems' system_console.cpp.
#pragma once

#include "console.h"

namespace drill {

// From now on std::exit hands on what `console` has collected, and puts
// the settings back (a failed write then ends the program with the write
// error's status and message).  nullptr: no console any more.
void guardAtExit(Console* console);

// The normal end of the console's life: its output handed on, the
// settings put back, the guard lifted.
void releaseAtEnd(Console& console);

// The terminal's or console window's own settings back, as they were before
// the program took it over; nothing when it never did.  Each system's
// terminal.cpp.
void restoreConsoleSettings();

}  // namespace drill
