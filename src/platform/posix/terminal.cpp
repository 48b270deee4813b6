#include "terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "exit_guard.h"

namespace drill {

namespace {

// The terminal's settings while the program runs.  The signal handlers read
// this, so it lives at namespace scope and is written only while `active`
// is 0; `active` itself is the one field they rely on.
struct RawModeState {
    int fd = -1;
    termios saved{};  // the settings the terminal had before the program
    termios raw{};    // the same with line editing and echo switched off
    volatile std::sig_atomic_t active = 0;
};
RawModeState gRaw;

// Set by the continue handler, taken by the wait for a key: the program has
// been continued (after Ctrl-Z, say) and the shell may have written on the
// screen since, so the line being typed is to be shown again.
std::atomic<bool> gContinued{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read and written in a signal handler");

void setAttributes(int fd, const termios& settings) {
    while (::tcsetattr(fd, TCSANOW, &settings) != 0 && errno == EINTR) {
    }
}

// Stop and continue must not come between a change of the settings and the
// change of `active`: a continue would otherwise put back raw mode just after
// the program gave the terminal its settings back.
class StopSignalsBlocked {
public:
    StopSignalsBlocked() {
        sigset_t stops;
        sigemptyset(&stops);
        sigaddset(&stops, SIGTSTP);
        sigaddset(&stops, SIGCONT);
        sigprocmask(SIG_BLOCK, &stops, &previous_);
    }
    ~StopSignalsBlocked() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    StopSignalsBlocked(const StopSignalsBlocked&) = delete;
    StopSignalsBlocked& operator=(const StopSignalsBlocked&) = delete;

private:
    sigset_t previous_;
};

void enterRawMode(int fd) {
    if (gRaw.active) return;
    termios current;
    if (::tcgetattr(fd, &current) != 0) return;
    StopSignalsBlocked blocked;
    gRaw.fd = fd;
    gRaw.saved = current;
    gRaw.raw = current;
    // Keys arrive one at a time and unechoed (the program echoes them
    // itself); Ctrl-C and Ctrl-Z still raise their signals, and "\n" still
    // shows as a new line.
    gRaw.raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL | IEXTEN));
    gRaw.raw.c_cc[VMIN] = 1;
    gRaw.raw.c_cc[VTIME] = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    gRaw.active = 1;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    setAttributes(fd, gRaw.raw);
}

void leaveRawMode() {
    if (!gRaw.active) return;
    StopSignalsBlocked blocked;
    setAttributes(gRaw.fd, gRaw.saved);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    gRaw.active = 0;
}

// --- Signal handlers: async-signal-safe calls only. ---

void restoreFromHandler() {
    if (gRaw.active) ::tcsetattr(gRaw.fd, TCSANOW, &gRaw.saved);
}

// Raw mode again after a stop, if the program is (back) in the foreground;
// in the background the next read stops it again.
void resumeRawModeFromHandler() {
    if (!gRaw.active) return;
    const pid_t foreground = ::tcgetpgrp(gRaw.fd);
    if (foreground == -1 || foreground == ::getpgrp()) ::tcsetattr(gRaw.fd, TCSANOW, &gRaw.raw);
}

void restoreAtFatalEnd(const void*) { restoreFromHandler(); }

extern "C" void restoreAndStop(int sig) {
    const int savedErrno = errno;
    restoreFromHandler();
    struct sigaction ours {};
    setDefaultAction(sig, &ours);
    ::raise(sig);
    changeMask(SIG_UNBLOCK, sig);  // the program stops here until it is continued
    changeMask(SIG_BLOCK, sig);
    ::sigaction(sig, &ours, nullptr);
    // Raw mode at once: the continue handler runs only at the next wait for
    // a key, and keys typed before it would be echoed by the terminal.
    resumeRawModeFromHandler();
    errno = savedErrno;
}

extern "C" void resumeOnContinue(int) {
    const int savedErrno = errno;
    resumeRawModeFromHandler();
    gContinued.store(true);
    errno = savedErrno;
}

int eraseCharacterOf(int fd) {
    termios settings;
    if (::tcgetattr(fd, &settings) != 0) return -1;
    const cc_t erase = settings.c_cc[VERASE];
    if (erase == _POSIX_VDISABLE) return -1;
    return erase;
}

}  // namespace

// --- TerminalKeys ---

TerminalKeys::TerminalKeys(ByteSource& bytes, int fd)
    : isTerminal_(isTerminal(fd)), decoder_(bytes, isTerminal_ ? eraseCharacterOf(fd) : -1) {
    if (!isTerminal_) return;
    enterRawMode(fd);
    // A continue is taken in only while the program waits for a key
    // (waitForKey): one that came at any other moment would break off no
    // wait, and the line would not be shown again.
    maskBefore_ = changeMask(SIG_BLOCK, SIGCONT);
}

TerminalKeys::~TerminalKeys() {
    if (isTerminal_) ::sigprocmask(SIG_SETMASK, &maskBefore_, nullptr);
    leaveRawMode();
}

namespace {

// Waits as poll does, with `during` as the signal mask for the wait alone.
// A WebAssembly build has neither terminals nor signals (nor ppoll): there
// it is a plain poll.
int pollWithMask(pollfd& p, const timespec* left, const sigset_t& during) {
#if defined(__EMSCRIPTEN__)
    (void)during;
    const long ms = left == nullptr ? -1 : left->tv_sec * 1000 + left->tv_nsec / 1'000'000;
    return ::poll(&p, 1, static_cast<int>(ms));
#else
    return ::ppoll(&p, 1, left, &during);
#endif
}

}  // namespace

KeyWait waitForKey(int fd, int ms) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms);
    // A continue is let in here, and only here: one pending since the last
    // wait is taken in first, even when a key is waiting already (a wait
    // that finds a byte ready leaves a pending signal pending); one that
    // comes during the wait breaks it off.
    const sigset_t outside = changeMask(SIG_UNBLOCK, SIGCONT);
    ::sigprocmask(SIG_SETMASK, &outside, nullptr);
    sigset_t during = outside;
    sigdelset(&during, SIGCONT);
    for (;;) {
        if (gContinued.exchange(false)) return KeyWait::Continued;
        timespec left{};
        if (ms >= 0) {
            const auto rest = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now()).count();
            if (rest > 0) {
                left.tv_sec = static_cast<time_t>(rest / 1'000'000'000);
                left.tv_nsec = static_cast<long>(rest % 1'000'000'000);
            }
        }
        pollfd p{fd, POLLIN, 0};
        const int ready = pollWithMask(p, ms < 0 ? nullptr : &left, during);
        if (ready > 0) return KeyWait::Readable;  // a byte, or a hang-up that the read will report
        if (ready == 0) return KeyWait::TimedOut;
        if (errno != EINTR) return KeyWait::Readable;  // let the read find out what is wrong
    }
}

// --- Signal handlers ---

const std::vector<int>& signalsThatEndTheProgram() {
    static const std::vector<int> signals = [] {
        std::vector<int> list{SIGHUP,
                              SIGINT,
                              SIGQUIT,
                              SIGILL,
                              SIGTRAP,
                              SIGABRT,
                              SIGBUS,
                              SIGFPE,
                              SIGUSR1,
                              SIGSEGV,
                              SIGUSR2,
                              SIGPIPE,
                              SIGALRM,
                              SIGTERM,
                              SIGXCPU,
                              SIGXFSZ,
                              SIGVTALRM,
                              SIGPROF,
                              SIGSYS};
#ifdef SIGSTKFLT
        list.push_back(SIGSTKFLT);
#endif
#ifdef SIGIO
        list.push_back(SIGIO);
#endif
#ifdef SIGPWR
        list.push_back(SIGPWR);
#endif
#ifdef SIGRTMIN
        for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) list.push_back(sig);
#endif
        return list;
    }();
    return signals;
}

void setDefaultAction(int sig, struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(sig, &action, previous);
}

sigset_t changeMask(int how, int sig) {
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigset_t before;
    ::sigprocmask(how, &only, &before);
    return before;
}

void endAsTheSignalDoes(int sig) {
    setDefaultAction(sig, nullptr);
    ::raise(sig);
    // Blocked while its handler runs: the signal ends the program here.
    changeMask(SIG_UNBLOCK, sig);
    ::_exit(128 + sig);
}

InstalledHandlers::~InstalledHandlers() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) ::sigaction(it->sig, &it->previous, nullptr);
}

void InstalledHandlers::install(int sig, void (*handler)(int), Blocking blocking) {
    struct sigaction previous {};
    if (::sigaction(sig, nullptr, &previous) != 0) return;
    // A signal ignored from the start (nohup, a background job) stays so.
    if (previous.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = handler;
    if (blocking == Blocking::Others) {
        sigfillset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
    } else {
        sigemptyset(&action.sa_mask);
    }
    if (::sigaction(sig, &action, nullptr) == 0) saved_.push_back({sig, previous});
}

SignalHandlers::SignalHandlers() : restoring_(restoreAtFatalEnd, nullptr) {
    using Blocking = InstalledHandlers::Blocking;
    // A stop and continue break off the wait for a key (waitForKey, not
    // restarted), so that the line being typed is shown again at once.
    installed_.install(SIGTSTP, restoreAndStop, Blocking::None);
    installed_.install(SIGCONT, resumeOnContinue, Blocking::None);
}

void restoreConsoleSettings() { leaveRawMode(); }

std::optional<std::string> environmentCharset() {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    const std::string previous = current != nullptr ? current : "C";
    std::optional<std::string> charset;
    if (std::setlocale(LC_CTYPE, "") != nullptr) charset = nl_langinfo(CODESET);
    std::setlocale(LC_CTYPE, previous.c_str());
    return charset;
}

}  // namespace drill
