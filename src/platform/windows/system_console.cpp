// The program's console on Windows: a console window, a pipe or a file on
// standard input and output (platform_console.h).
//
// At a console window the program reads key events and writes UTF-16
// (terminal.h).  A pipe or a file gets the bytes it gets everywhere: code
// page 866 unless --charset asks for another, the input read by the same
// rules (CR, LF and CR LF are Enter, the end of input ends the line).
#include <windows.h>

#include <memory>

#include "byte_streams.h"
#include "exit_guard.h"
#include "key_decoder.h"
#include "platform_console.h"
#include "terminal.h"

namespace drill {

Encoding chooseConsoleEncoding() {
    // A console window is written in UTF-16, from the console's UTF-8.
    if (isConsoleWindow(::GetStdHandle(STD_OUTPUT_HANDLE))) return Charset::Utf8;
    return Charset::Cp866;
}

struct PlatformConsole::System {
    explicit System(const std::optional<Encoding>& encoding) {
        HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
        HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
        if (isConsoleWindow(in)) {
            takeConsoleInput(in);
            keys = std::make_unique<ConsoleWindowKeys>(in);
        } else {
            bytes = std::make_unique<HandleByteSource>(in);
            keys = std::make_unique<KeyDecoder>(*bytes);
        }
        Screen screen = Screen::Stream;
        Encoding chosen = encoding ? *encoding : chooseConsoleEncoding();
        if (isConsoleWindow(out)) {
            if (takeConsoleOutput(out)) screen = Screen::Terminal;
            sink = std::make_unique<ConsoleWindowSink>(out);
            chosen = Charset::Utf8;  // what the window's sink takes
        } else {
            sink = std::make_unique<HandleSink>(out);
        }
        console = std::make_unique<Console>(*keys, *sink, chosen, screen);
    }

    // The window's modes put back should the program be ended, from
    // before they change until after they are back.
    AtFatalEnd restoring = restoringAtFatalEnd();
    // A pipe or a file has its bytes decoded into keys; a console window
    // gives keys itself.
    std::unique_ptr<ByteSource> bytes;
    std::unique_ptr<KeySource> keys;
    std::unique_ptr<ByteSink> sink;
    std::unique_ptr<Console> console;
};

PlatformConsole::PlatformConsole(const std::optional<Encoding>& encoding)
    : system_(std::make_unique<System>(encoding)) {
    guardAtExit(system_->console.get());
}

PlatformConsole::~PlatformConsole() { releaseAtEnd(*system_->console); }

Console& PlatformConsole::console() { return *system_->console; }

}  // namespace drill
