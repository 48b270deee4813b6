/*
 * Cleans up when a signal is about to end the program. The guard keeps the handler installed for
 * its lifetime, while the setters record in globals what to clear away. The handler then lets the
 * signal end the process.
 */
#include "fatal_signals.h"

#include <unistd.h>

#include <csignal>
#include <optional>

#include "removal_on_signal.h"
#include "terminal.h"

namespace drill {

namespace {

// What the handler reads: set while no signal is blocked for long, read
// only in the handler.
volatile std::sig_atomic_t gHaveTemporary = 0;
const char* volatile gTemporary = nullptr;
volatile std::sig_atomic_t gLineOpen = 0;

std::optional<InstalledHandlers> gInstalled;

extern "C" void cleanUpAndEnd(int sig) {
    if (gHaveTemporary != 0 && gTemporary != nullptr) ::unlink(gTemporary);
    if (gLineOpen != 0) (void)!::write(STDERR_FILENO, kClearProgressLine.data(), kClearProgressLine.size());
    endAsTheSignalDoes(sig);
}

}  // namespace

FatalSignalGuard::FatalSignalGuard() {
    gInstalled.emplace();
    for (const int sig : signalsThatEndTheProgram()) {
        gInstalled->install(sig, cleanUpAndEnd, InstalledHandlers::Blocking::Others);
    }
}

// Puts the previous actions back, last installed first.
FatalSignalGuard::~FatalSignalGuard() { gInstalled.reset(); }

void removeOnFatalSignal(const char* path) {
    // A signal arriving between these stores finds the flag clear and unlinks nothing.
    gHaveTemporary = 0;
    gTemporary = path;
    gHaveTemporary = path != nullptr ? 1 : 0;
}

void progressLineOpen(bool open) { gLineOpen = open ? 1 : 0; }

}  // namespace drill
