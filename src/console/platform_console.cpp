// The part of PlatformConsole that every system shares: what is written is
// handed on at the end, at std::exit too, and the settings are put back.
#include "console/platform_console.h"

#include <cstdlib>
#include <string>

#include "console/io_error.h"
#include "console/platform_console_impl.h"
#include "console/standard_streams.h"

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
            std::_Exit(IoError::kExitStatus);
        }
    }
    restoreConsoleSettings();
}

}  // namespace

PlatformConsole::PlatformConsole(const std::optional<Encoding>& encoding) : impl_(makePlatformConsole(encoding)) {
    static bool atExitRegistered = false;
    if (!atExitRegistered) atExitRegistered = std::atexit(finishAtExit) == 0;
    gActiveConsole = &impl_->console();
}

PlatformConsole::~PlatformConsole() {
    impl_->console().flush();
    restoreConsoleSettings();
    gActiveConsole = nullptr;
}

Console& PlatformConsole::console() { return impl_->console(); }

}  // namespace drill
