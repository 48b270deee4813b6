#include "fatal_signals.h"

#include <windows.h>

#include <string>

#include "exit_status.h"

namespace drill {

namespace {

// What the handler reads: it runs on a thread of its own.
std::wstring gTemporary;
volatile LONG gHaveTemporary = 0;
volatile LONG gLineOpen = 0;

BOOL WINAPI cleanUpAndEnd(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
        if (gHaveTemporary != 0) ::DeleteFileW(gTemporary.c_str());
        if (gLineOpen != 0) {
            DWORD written = 0;
            ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE),
                        kClearProgressLine.data(),
                        static_cast<DWORD>(kClearProgressLine.size()),
                        &written,
                        nullptr);
        }
        ::ExitProcess(exit_status::kInterrupted);
    default: return FALSE;
    }
}

}  // namespace

FatalSignalGuard::FatalSignalGuard() { ::SetConsoleCtrlHandler(cleanUpAndEnd, TRUE); }

FatalSignalGuard::~FatalSignalGuard() { ::SetConsoleCtrlHandler(cleanUpAndEnd, FALSE); }

void removeOnFatalSignal(const char* path) {
    gHaveTemporary = 0;
    if (path == nullptr) return;
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, path, -1, nullptr, 0);
    gTemporary.assign(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, path, -1, gTemporary.data(), length);
    gHaveTemporary = 1;
}

void progressLineOpen(bool open) { gLineOpen = open ? 1 : 0; }

}  // namespace drill
