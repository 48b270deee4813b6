// What the program must still do when it is ended from outside before it
// can tidy up itself: by a signal on POSIX (Ctrl-C, a hang-up, a crash...),
// by a console event (Ctrl-C, Ctrl-Break, the window closed) or a crash on
// Windows.  Whoever changed something outside the program registers what
// undoes it: the terminal's settings put back, a temporary file removed, a
// progress line cleared.  Each system has one handler (fatal_end_handler.h),
// in place while anything is registered, that runs the actions and then
// ends the program as the signal or event would have.
//
// The handler may come at any moment, on any thread, also while an action
// is being registered or unregistered: the registry is a fixed set of
// slots, each armed and taken for running by atomic operations, and the
// handler neither allocates nor waits.
#pragma once

#include <cstddef>
#include <string_view>

namespace drill {

// One thing to do at a fatal end.  It runs in a signal handler: only
// async-signal-safe calls, and it reads only `context`, which its
// registrant keeps alive and unchanged while registered.
using FatalEndAction = void (*)(const void* context);

// An action registered for as long as the object lives (or until
// cancel()).  Registering needs a free slot: the program has at most a
// terminal, a file and a progress line at once, and more than
// kFatalEndSlots actions throw std::length_error.
class AtFatalEnd {
public:
    AtFatalEnd() = default;  // nothing registered
    AtFatalEnd(FatalEndAction action, const void* context);
    ~AtFatalEnd() { cancel(); }
    AtFatalEnd(AtFatalEnd&& other) noexcept : slot_(other.slot_) { other.slot_ = -1; }
    AtFatalEnd& operator=(AtFatalEnd&& other) noexcept;
    AtFatalEnd(const AtFatalEnd&) = delete;
    AtFatalEnd& operator=(const AtFatalEnd&) = delete;

    // The action no longer runs at a fatal end.  Should a fatal end be
    // running it on another thread just now, this waits until it is done.
    void cancel();
    bool registered() const { return slot_ >= 0; }

private:
    int slot_ = -1;
};

inline constexpr std::size_t kFatalEndSlots = 8;

// Runs every registered action, in the order they were registered.  Called
// by each system's handler; async-signal-safe.  (Should two fatal ends come
// on two threads at once, an action may run twice: each is one that can.)
void runFatalEndActions();

}  // namespace drill
