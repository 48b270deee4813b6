// Each system's one handler of a fatal end (fatal_end.h): the signals that
// end a program on POSIX, the console's control events and crashes on
// Windows.  It runs runFatalEndActions() and then ends the program as the
// signal or event would have.  Put in place while some action is
// registered; each system's fatal_end_handler.cpp.
#pragma once

#include <functional>

namespace drill {

// The handler in place (the handlers found before it kept, to be put back).
void installFatalEndHandler();
// The handlers found before put back.
void removeFatalEndHandler();

// `step` with fatal ends from outside held off until it is done: a change
// outside the program and the registration of what undoes it (a temporary
// file made, its removal registered) then come as one, and a signal or
// event that arrives in between is handled only once both are done.  The
// faults of the program's own code (a crash) are not held.
void withFatalEndsHeld(const std::function<void()>& step);

}  // namespace drill
