// A POSIX terminal taken over for the program: raw mode, the signals that
// must put it back, and its keys.
//
// When standard input is a terminal, the terminal is in raw mode (no line
// editing and no echo by the terminal, signals kept, output processing kept)
// for as long as the PlatformConsole lives: keys typed while the program
// calculates wait unechoed until the input line that reads them echoes them,
// once.  The terminal's own settings are put back however the program ends:
//   * normally, by returning from main() or by std::exit (the output is
//     flushed as well);
//   * by an exception that leaves main() (an IoError, say);
//   * by any signal whose default action ends the program: SIGINT
//     (Ctrl-C), SIGTERM, SIGHUP, SIGQUIT, SIGPIPE (output to a pipe whose
//     reader has gone), a crash (SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL,
//     SIGTRAP, SIGSYS), a limit reached (SIGXCPU, SIGXFSZ), a timer
//     (SIGALRM, SIGVTALRM, SIGPROF), SIGUSR1, SIGUSR2, SIGIO, SIGPWR,
//     SIGSTKFLT and the real-time signals: the settings are put back and the
//     signal then ends the program as it would have, so the caller sees the
//     usual status 128 + signal number;
//   * on SIGTSTP (Ctrl-Z) the settings are put back and the program stops;
//     when it is continued in the foreground it returns to raw mode and goes
//     on with the line being typed, which it shows again (the Resumed key).
// Signals that were ignored when the program started (nohup, a background
// job of a shell without job control) stay ignored; with SIGPIPE ignored, a
// closed pipe is a failed write (IoError) like any other.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "byte_source.h"
#include "fatal_end.h"
#include "key_decoder.h"
#include "keys.h"

namespace drill {

// Every signal whose default action ends the program (with a core dump or
// without): those a program that has changed something outside itself must
// undo the change for before it goes.
const std::vector<int>& signalsThatEndTheProgram();

// Whether a descriptor is a terminal.  A WebAssembly build runs under node
// with pipes only, and its C library takes every standard stream for a
// terminal: there the answer is always no, so that it reads and writes as
// on any pipe (code page 866, no terminal modes).
inline bool isTerminal(int fd) {
#if defined(__EMSCRIPTEN__)
    (void)fd;
    return false;
#else
    return ::isatty(fd) == 1;
#endif
}

// Signal handlers installed one at a time, each signal's handler found
// before put back when this goes.  A signal ignored from the start (nohup,
// a background job) stays ignored.
class InstalledHandlers {
public:
    // Others: a handler that ends the program blocks every other signal and
    // lets an interrupted call go on.  None: a stop or continue handler
    // blocks nothing and breaks off the call it interrupts.
    enum class Blocking { Others, None };

    InstalledHandlers() = default;
    ~InstalledHandlers();
    InstalledHandlers(const InstalledHandlers&) = delete;
    InstalledHandlers& operator=(const InstalledHandlers&) = delete;

    void install(int sig, void (*handler)(int), Blocking blocking);

private:
    struct Saved {
        int sig;
        struct sigaction previous;
    };
    std::vector<Saved> saved_;
};

// The end of a handler of a signal that ends the program, once it has put
// back what the program changed: the program ends as the signal ends it,
// so that the caller sees the usual status.  Async-signal-safe.
[[noreturn]] void endAsTheSignalDoes(int sig);

// The default action for `sig` from now on; the action before in
// `previous` unless that is nullptr.  Async-signal-safe.
void setDefaultAction(int sig, struct sigaction* previous);

// Blocks (SIG_BLOCK) or unblocks (SIG_UNBLOCK) the one signal `sig`; the
// mask as it was before.  Async-signal-safe.
sigset_t changeMask(int how, int sig);

// What puts the terminal's settings back before a signal ends or stops the
// program, from construction to destruction: the settings' restoring
// registered for a fatal end (fatal_end.h), and the stop and continue
// handlers.
class SignalHandlers {
public:
    SignalHandlers();

private:
    AtFatalEnd restoring_;
    InstalledHandlers installed_;
};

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
    sigset_t maskBefore_{};
};

// What ended a wait for a key at a terminal.
enum class KeyWait { Readable, TimedOut, Continued };

// Waits until the terminal `fd` has a byte to read (or has hung up), at most
// `ms` milliseconds (-1: no limit), or until the program has been continued
// after a stop.  While TerminalKeys keep the terminal, a continue is noticed
// here whenever it came: at the next wait if it came in between.
KeyWait waitForKey(int fd, int ms);

// The character set of the locale the environment sets for LC_CTYPE
// (nl_langinfo(CODESET)): the one a terminal of that locale shows bytes
// in.  Nothing when the system has not installed that locale.  The
// program's own locale is left as it was.
std::optional<std::string> environmentCharset();

}  // namespace drill
