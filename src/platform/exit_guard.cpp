#include "exit_guard.h"

#include <cstdlib>
#include <string>

#include "exit_status.h"
#include "io_error.h"
#include "standard_streams.h"

namespace drill {

namespace {

// The console whose output std::exit must still hand on.
Console* gActiveConsole = nullptr;

extern "C" void finishAtExit() {
    if (gActiveConsole != nullptr) {
        try {
            gActiveConsole->flush();
        } catch (const IoError& e) {
            // The status the program asked for would tell a success that
            // did not happen.
            restoreConsoleSettings();
            writeStandardError(std::string("drillcalc: ") + e.what() + "\n");
            std::_Exit(exit_status::kIoError);
        }
    }
    restoreConsoleSettings();
}

}  // namespace

void guardAtExit(Console* console) {
    static bool atExitRegistered = false;
    if (!atExitRegistered) atExitRegistered = std::atexit(finishAtExit) == 0;
    gActiveConsole = console;
}

void releaseAtEnd(Console& console) {
    console.flush();
    restoreConsoleSettings();
    guardAtExit(nullptr);
}

}  // namespace drill
