/*
 * Cleans up when a console event ends the program: the temporary file registered last is deleted
 * and an open progress line cleared before the process exits. The program's side only sets
 * globals, which the handler reads on its own thread while a FatalSignalGuard lives.
 */
#include "fatal_signals.h"

#include <windows.h>

#include "exit_status.h"
#include "removal_on_signal.h"

namespace drill {

namespace {

// What the handler reads: it runs on a thread of its own.
volatile LONG gHaveTemporary = 0;
const wchar_t* volatile gTemporary = nullptr;
volatile LONG gLineOpen = 0;

BOOL WINAPI cleanUpAndEnd(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
        if (gHaveTemporary != 0 && gTemporary != nullptr) ::DeleteFileW(gTemporary);
        if (gLineOpen != 0) {
            DWORD written = 0;
            ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE),
                        kClearProgressLine.data(),
                        static_cast<DWORD>(kClearProgressLine.size()),
                        &written,
                        nullptr);
        }
        ::ExitProcess(exit_status::kInterrupted);
    // FALSE hands other events, such as a logoff, to the next handler.
    default: return FALSE;
    }
}

}  // namespace

FatalSignalGuard::FatalSignalGuard() { ::SetConsoleCtrlHandler(cleanUpAndEnd, TRUE); }

FatalSignalGuard::~FatalSignalGuard() { ::SetConsoleCtrlHandler(cleanUpAndEnd, FALSE); }

void removeOnFatalSignal(const wchar_t* path) {
    // The flag stays 0 while the pointer changes and rises only once a non-null name is stored.
    gHaveTemporary = 0;
    gTemporary = path;
    gHaveTemporary = path != nullptr ? 1 : 0;
}

void progressLineOpen(bool open) { gLineOpen = open ? 1 : 0; }

}  // namespace drill
