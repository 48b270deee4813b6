// What the study command must still do when a signal (or, on Windows, a
// console event such as Ctrl-C) ends it: remove the temporary file of a
// chart not yet in place, and end a progress line left on standard error,
// so that the shell's prompt starts a line of its own.  Then the program
// ends as the signal would have ended it.
#pragma once

#include <string_view>

namespace drill {

// Back to the start of the line, and the line cleared: what comes before
// each update of a progress line, and what ends the line.
inline constexpr std::string_view kClearProgressLine = "\r\033[K";

// The handlers are in place for as long as a FatalSignalGuard lives.
class FatalSignalGuard {
public:
    FatalSignalGuard();
    ~FatalSignalGuard();
    FatalSignalGuard(const FatalSignalGuard&) = delete;
    FatalSignalGuard& operator=(const FatalSignalGuard&) = delete;
};

// Whether a progress line is open on standard error: a signal then clears
// it.
void progressLineOpen(bool open);

}  // namespace drill
