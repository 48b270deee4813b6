// Each system's one handler of a fatal end (fatal_end.h): the signals that
// end a program on POSIX, the console's control events and crashes on
// Windows.  It runs runFatalEndActions() and then ends the program as the
// signal or event would have.  Put in place while some action is
// registered; each system's fatal_end_handler.cpp.
#pragma once

namespace drill {

// The handler in place (the handlers found before it kept, to be put back).
void installFatalEndHandler();
// The handlers found before put back.
void removeFatalEndHandler();

}  // namespace drill
