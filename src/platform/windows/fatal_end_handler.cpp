#include "fatal_end_handler.h"

#include <windows.h>

#include "exit_status.h"
#include "fatal_end.h"

namespace drill {

namespace {

// Ctrl-C, Ctrl-Break and the closing of the console window end the
// program with the status Ctrl-C gives elsewhere.  The handler runs on a
// thread of its own.
BOOL WINAPI runActionsAndEnd(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT: runFatalEndActions(); ::ExitProcess(exit_status::kInterrupted);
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

}  // namespace drill
