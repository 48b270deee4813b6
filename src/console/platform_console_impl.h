// What each system's console provides to PlatformConsole (the shared part
// is platform_console.cpp): the console itself, and the putting back of
// the terminal's or console window's own settings.
#pragma once

#include <memory>
#include <optional>

#include "console/platform_console.h"

namespace drill {

class PlatformConsole::Impl {
public:
    virtual ~Impl() = default;
    virtual Console& console() = 0;
};

// The console on standard input and output, the terminal or console window
// taken over for the program.
std::unique_ptr<PlatformConsole::Impl> makePlatformConsole(const std::optional<Encoding>& encoding);

// The terminal's or console window's own settings back, as they were before
// the program took it over; nothing when it never did.
void restoreConsoleSettings();

}  // namespace drill
