// The POSIX side of PlatformConsole (platform_console.h): a terminal, a
// pipe or a file on standard input and output.
//
// When standard input is a terminal, the terminal is in raw mode (no line
// editing and no echo by the terminal, signals kept, output processing kept)
// for as long as the PlatformConsole lives: keys typed while the program
// calculates wait unechoed until the input line that reads them echoes them,
// once.  The terminal's own settings are put back however the program ends:
//   * normally, by returning from main() or by std::exit (the output is
//     flushed as well);
//   * by an exception that leaves main() (an IoError, say);
//   * by SIGINT (Ctrl-C), SIGTERM, SIGHUP, SIGQUIT, SIGPIPE (output to a
//     pipe whose reader has gone), or a crash (SIGABRT, SIGSEGV, SIGBUS,
//     SIGFPE, SIGILL): the settings are put back and the signal then ends
//     the program as it would have, so the caller sees the usual status
//     128 + signal number;
//   * on SIGTSTP (Ctrl-Z) the settings are put back and the program stops;
//     when it is continued in the foreground it returns to raw mode and goes
//     on with the line being typed, which it shows again (the Resumed key).
// Signals that were ignored when the program started (nohup, a background
// job of a shell without job control) stay ignored; with SIGPIPE ignored, a
// closed pipe is a failed write (IoError) like any other.
//
// The character set when none is asked for (chooseConsoleEncoding): on a
// pipe or a file, code page 866.  On a terminal, the character set of its
// locale (nl_langinfo(CODESET) of LC_CTYPE from the environment) when the
// console can write the texts in it (UTF-8, KOI8-R, CP1251, ISO 8859-5, code
// page 866, ...), and UTF-8, the character set of nearly every terminal in
// use, when the locale's has no Cyrillic letters (the C locale's ASCII) or
// is not known; code page 866 bytes would be control characters to most
// terminals.  The program's own locale is left as it was.
#pragma once

#include "console/byte_source.h"
#include "console/key_decoder.h"
#include "console/keys.h"

namespace drill {

// The keys from a descriptor: decoded bytes, with the terminal in raw mode
// from construction to destruction when the descriptor is a terminal.  The
// terminal's erase character (what its Backspace key sends) counts as
// Backspace besides code 8.
class TerminalKeys : public KeySource {
public:
    TerminalKeys(ByteSource& bytes, int fd);
    ~TerminalKeys() override;
    TerminalKeys(const TerminalKeys&) = delete;
    TerminalKeys& operator=(const TerminalKeys&) = delete;

    Key nextKey() override { return decoder_.nextKey(); }
    bool ready() const override { return decoder_.ready(); }

private:
    bool isTerminal_;
    KeyDecoder decoder_;
};

}  // namespace drill
