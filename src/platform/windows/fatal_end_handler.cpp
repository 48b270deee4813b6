#include "fatal_end_handler.h"

#include <windows.h>

#include <atomic>

#include "exit_status.h"
#include "fatal_end.h"

namespace drill {

namespace {

// How many steps hold the console's events off just now.
std::atomic<int> gHolding{0};

// Ctrl-C, Ctrl-Break and the closing of the console window end the
// program with the status Ctrl-C gives elsewhere.  The handler runs on a
// thread of its own, and so can wait for a step that holds it off.
BOOL WINAPI runActionsAndEnd(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
        while (gHolding.load() > 0) ::Sleep(1);
        runFatalEndActions();
        ::ExitProcess(exit_status::kInterrupted);
    default: return FALSE;
    }
}

// A crash: the actions, then the crash goes on as it would have.
LONG WINAPI runActionsOnCrash(EXCEPTION_POINTERS* /*exception*/) {
    runFatalEndActions();
    return EXCEPTION_CONTINUE_SEARCH;
}

LPTOP_LEVEL_EXCEPTION_FILTER gPreviousFilter = nullptr;

}  // namespace

void installFatalEndHandler() {
    ::SetConsoleCtrlHandler(runActionsAndEnd, TRUE);
    gPreviousFilter = ::SetUnhandledExceptionFilter(runActionsOnCrash);
}

void removeFatalEndHandler() {
    ::SetConsoleCtrlHandler(runActionsAndEnd, FALSE);
    ::SetUnhandledExceptionFilter(gPreviousFilter);
}

// The console's events come on a thread of their own, which waits; a crash
// is not held.
void withFatalEndsHeld(const std::function<void()>& step) {
    ++gHolding;
    struct Unhold {
        ~Unhold() { --gHolding; }
    } unhold;
    step();
}

}  // namespace drill
