// The program's console on a POSIX system: a terminal, a pipe or a file on
// standard input and output (platform_console.h).
//
// The character set when none is asked for (chooseConsoleEncoding): on a
// pipe or a file, code page 866.  On a terminal, the character set of its
// locale (nl_langinfo(CODESET) of LC_CTYPE from the environment) when the
// console can write the texts in it (UTF-8, KOI8-R, CP1251, ISO 8859-5, code
// page 866, ...), and UTF-8, the character set of nearly every terminal in
// use, when the locale's has no Cyrillic letters (the C locale's ASCII) or
// is not known; code page 866 bytes would be control characters to most
// terminals.  The program's own locale is left as it was.
#include <unistd.h>

#include <memory>
#include <string>

#include "byte_streams.h"
#include "encoding_lookup.h"
#include "exit_guard.h"
#include "platform_console.h"
#include "terminal.h"

namespace drill {

Encoding chooseConsoleEncoding() {
    if (!isTerminal(STDOUT_FILENO)) return Charset::Cp866;
    std::optional<Encoding> encoding;
    if (const std::optional<std::string> charset = environmentCharset()) encoding = lookUpEncoding(*charset).encoding;
    return encoding.value_or(Charset::Utf8);
}

// The signal handlers first, so that they are in place before raw mode
// begins and still in place until it has ended.
struct PlatformConsole::System {
    explicit System(const std::optional<Encoding>& encoding)
        : input(STDIN_FILENO, isTerminal(STDIN_FILENO)),
          output(STDOUT_FILENO),
          keys(input, STDIN_FILENO),
          console(keys, output, encoding ? *encoding : chooseConsoleEncoding(),
                  isTerminal(STDOUT_FILENO) ? Screen::Terminal : Screen::Stream) {}

    SignalHandlers signals;
    FdByteSource input;
    FdSink output;
    TerminalKeys keys;
    Console console;
};

PlatformConsole::PlatformConsole(const std::optional<Encoding>& encoding)
    : system_(std::make_unique<System>(encoding)) {
    guardAtExit(&system_->console);
}

PlatformConsole::~PlatformConsole() { releaseAtEnd(system_->console); }

Console& PlatformConsole::console() { return system_->console; }

}  // namespace drill
