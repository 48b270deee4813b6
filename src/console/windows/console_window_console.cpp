// The Windows side of PlatformConsole (platform_console.h): a console
// window, a pipe or a file on standard input and output.
//
// At a console window the program reads key events (ReadConsoleInputW) and
// writes UTF-16 (WriteConsoleW), so that Cyrillic shows whatever the
// window's code page is; the window's line editing and echo are off while
// the PlatformConsole lives, and its output takes the cursor movements that
// erasing across a line break needs.  Its own modes are put back however
// the program ends: normally, by std::exit, by an exception that leaves
// main(), on Ctrl-C, Ctrl-Break or closing the window (which end the
// program with status 130, as Ctrl-C does elsewhere), and on a crash.
//
// A pipe or a file gets the bytes it gets everywhere: code page 866 unless
// --charset asks for another, the input read by the same rules (CR, LF and
// CR LF are Enter, the end of input ends the line).
#include "console/platform_console_impl.h"

#include <windows.h>

#include <memory>
#include <string>

#include "console/io_error.h"
#include "console/key_decoder.h"
#include "console/standard_streams.h"
#include "console/windows/console_window.h"
#include "console/windows/handle_io.h"

namespace drill {

namespace {

constexpr int kInterruptedStatus = 130;

// The window's modes as the program found them.  The control handler and
// the crash filter read this, so it lives at namespace scope.
struct SavedModes {
    HANDLE input = INVALID_HANDLE_VALUE;
    HANDLE output = INVALID_HANDLE_VALUE;
    DWORD inputMode = 0;
    DWORD outputMode = 0;
    bool inputChanged = false;
    bool outputChanged = false;
};
SavedModes gModes;

void restoreModes() {
    if (gModes.inputChanged) ::SetConsoleMode(gModes.input, gModes.inputMode);
    if (gModes.outputChanged) ::SetConsoleMode(gModes.output, gModes.outputMode);
    gModes.inputChanged = false;
    gModes.outputChanged = false;
}

// Keys one at a time and unechoed (the program echoes them itself); Ctrl-C
// still reaches the control handler.
void takeInput(HANDLE input) {
    DWORD mode = 0;
    if (!::GetConsoleMode(input, &mode)) return;
    gModes.input = input;
    gModes.inputMode = mode;
    if (::SetConsoleMode(input, (mode & ~(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT)) | ENABLE_PROCESSED_INPUT)) {
        gModes.inputChanged = true;
    }
}

// Cursor movements as the program writes them; false when the window cannot
// take them (a console older than Windows 10), which then gets the bytes of
// a plain stream.
bool takeOutput(HANDLE output) {
    DWORD mode = 0;
    if (!::GetConsoleMode(output, &mode)) return false;
    gModes.output = output;
    gModes.outputMode = mode;
    if (!::SetConsoleMode(output, mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) return false;
    gModes.outputChanged = true;
    return true;
}

BOOL WINAPI endOnControl(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT: restoreModes(); ::ExitProcess(kInterruptedStatus);
    default: return FALSE;
    }
}

LONG WINAPI restoreOnCrash(EXCEPTION_POINTERS*) {
    restoreModes();
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

Encoding chooseConsoleEncoding() {
    // A console window is written in UTF-16, from the console's UTF-8.
    if (isConsoleWindow(::GetStdHandle(STD_OUTPUT_HANDLE))) return Charset::Utf8;
    return Charset::Cp866;
}

namespace {

class ConsoleWindowConsole : public PlatformConsole::Impl {
public:
    explicit ConsoleWindowConsole(const std::optional<Encoding>& encoding) {
        const HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
        const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
        ::SetConsoleCtrlHandler(endOnControl, TRUE);
        ::SetUnhandledExceptionFilter(restoreOnCrash);
        if (isConsoleWindow(in)) {
            takeInput(in);
            keys_ = std::make_unique<ConsoleWindowKeys>(in);
        } else {
            bytes_ = std::make_unique<HandleByteSource>(in);
            keys_ = std::make_unique<KeyDecoder>(*bytes_);
        }
        Screen screen = Screen::Stream;
        Encoding chosen = encoding ? *encoding : chooseConsoleEncoding();
        if (isConsoleWindow(out)) {
            if (takeOutput(out)) screen = Screen::Terminal;
            sink_ = std::make_unique<ConsoleWindowSink>(out);
            chosen = Charset::Utf8;  // what the window's sink takes
        } else {
            sink_ = std::make_unique<HandleSink>(out);
        }
        console_ = std::make_unique<Console>(*keys_, *sink_, chosen, screen);
    }

    Console& console() override { return *console_; }

private:
    std::unique_ptr<ByteSource> bytes_;
    std::unique_ptr<KeySource> keys_;
    std::unique_ptr<ByteSink> sink_;
    std::unique_ptr<Console> console_;
};

}  // namespace

std::unique_ptr<PlatformConsole::Impl> makePlatformConsole(const std::optional<Encoding>& encoding) {
    return std::make_unique<ConsoleWindowConsole>(encoding);
}

void restoreConsoleSettings() { restoreModes(); }

}  // namespace drill
