// The console on the machine's own standard input and output: a terminal or
// a console window, a pipe or a file.  One interface; what it is made of on
// each system is in posix/ and windows/ (system_console.cpp, with the
// terminal's modes in terminal.cpp and the bytes of pipes and files in
// byte_streams.cpp), and the build compiles one of the two.
//
// The program's main() needs only PlatformConsole:
//
//     int main() {
//         drill::PlatformConsole platform;
//         return drill::runProgram(platform.console());
//     }
//
// While a PlatformConsole lives, a terminal or console window echoes
// nothing itself and hands over every key at once: the program echoes the
// keys in the line that reads them.  Its own settings are put back however
// the program ends (normally, by std::exit, by an exception, by Ctrl-C and
// the other signals or console events that end a program); the systems'
// terminal.h say how.  A failed read or write throws IoError.
//
// Only one PlatformConsole may exist at a time.
#pragma once

#include <memory>
#include <optional>

#include "console.h"
#include "encoding.h"

namespace drill {

class PlatformConsole {
public:
    // `encoding`, when given, is the one the user asked for, wherever the
    // output goes; otherwise chooseConsoleEncoding() decides.
    explicit PlatformConsole(const std::optional<Encoding>& encoding = std::nullopt);
    ~PlatformConsole();
    PlatformConsole(const PlatformConsole&) = delete;
    PlatformConsole& operator=(const PlatformConsole&) = delete;

    Console& console();

    // The system's own console: its streams, keys and terminal modes.
    struct System;

private:
    std::unique_ptr<System> system_;
};

// The console's character set when none is asked for: code page 866 on a
// pipe or a file; at a terminal or console window, one it shows the
// program's letters in (see the systems' system_console.cpp).
Encoding chooseConsoleEncoding();

}  // namespace drill
