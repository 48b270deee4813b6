#include "fatal_signals.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <vector>

#include "terminal.h"

namespace drill {

namespace {

// What the handler reads: set while no signal is blocked for long, read
// only in the handler.
volatile std::sig_atomic_t gHaveTemporary = 0;
const char* volatile gTemporary = nullptr;
volatile std::sig_atomic_t gLineOpen = 0;

struct Installed {
    int sig;
    struct sigaction previous;
};
std::vector<Installed> gInstalled;

extern "C" void cleanUpAndEnd(int sig) {
    if (gHaveTemporary != 0 && gTemporary != nullptr) ::unlink(gTemporary);
    if (gLineOpen != 0) (void)!::write(STDERR_FILENO, kClearProgressLine.data(), kClearProgressLine.size());
    // End the way the signal ends a program, so the caller sees it.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(sig, &action, nullptr);
    ::raise(sig);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::_exit(128 + sig);
}

}  // namespace

FatalSignalGuard::FatalSignalGuard() {
    for (const int sig : signalsThatEndTheProgram()) {
        struct sigaction previous {};
        if (::sigaction(sig, nullptr, &previous) != 0) continue;
        // A signal ignored from the start (nohup) stays so.
        if (previous.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = cleanUpAndEnd;
        sigfillset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        if (::sigaction(sig, &action, nullptr) == 0) gInstalled.push_back({sig, previous});
    }
}

FatalSignalGuard::~FatalSignalGuard() {
    for (auto it = gInstalled.rbegin(); it != gInstalled.rend(); ++it) ::sigaction(it->sig, &it->previous, nullptr);
    gInstalled.clear();
}

void removeOnFatalSignal(const char* path) {
    gHaveTemporary = 0;
    gTemporary = path;
    gHaveTemporary = path != nullptr ? 1 : 0;
}

void progressLineOpen(bool open) { gLineOpen = open ? 1 : 0; }

}  // namespace drill
