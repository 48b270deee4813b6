#include "fatal_end_handler.h"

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

}  // namespace drill
