#include "fatal_end_handler.h"

#include <csignal>
#include <optional>

#include "fatal_end.h"
#include "terminal.h"

namespace drill {

namespace {

std::optional<InstalledHandlers> gInstalled;

// Every other signal blocked meanwhile: a second one cannot break off the
// actions halfway.  A closed pipe among them ends the program as it ends
// any filter, at the write that finds it closed.
extern "C" void runActionsAndEnd(int sig) {
    runFatalEndActions();
    endAsTheSignalDoes(sig);
}

}  // namespace

void installFatalEndHandler() {
    gInstalled.emplace();
    for (const int sig : signalsThatEndTheProgram()) {
        gInstalled->install(sig, runActionsAndEnd, InstalledHandlers::Blocking::Others);
    }
}

void removeFatalEndHandler() { gInstalled.reset(); }

// Blocked on this thread, the signals stay pending and are delivered the
// moment the old mask is back.  The signals of a fault in the program's
// own code are left out: one raised while blocked would end the program
// without its handler.
void withFatalEndsHeld(const std::function<void()>& step) {
    sigset_t held;
    ::sigemptyset(&held);
    for (const int sig : signalsThatEndTheProgram()) {
        const bool fault =
            sig == SIGILL || sig == SIGTRAP || sig == SIGBUS || sig == SIGFPE || sig == SIGSEGV || sig == SIGSYS;
        if (!fault) ::sigaddset(&held, sig);
    }
    sigset_t before;
    ::pthread_sigmask(SIG_BLOCK, &held, &before);
    struct Unhold {
        sigset_t& mask;
        ~Unhold() { ::pthread_sigmask(SIG_SETMASK, &mask, nullptr); }
    } unhold{before};
    step();
}

}  // namespace drill
