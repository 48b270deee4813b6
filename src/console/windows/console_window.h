// A Windows console window: keys from its input buffer as key events, text
// to its screen as UTF-16, so that Cyrillic shows whatever the window's
// code page is.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "console/byte_sink.h"
#include "console/keys.h"

namespace drill {

// The keys of the console's input buffer (ReadConsoleInputW): characters,
// Backspace, the left arrow, Esc and Enter as the key events they are, so
// that no escape sequence has to be timed.  A key held down counts as often
// as it repeats.
class ConsoleWindowKeys : public KeySource {
public:
    explicit ConsoleWindowKeys(HANDLE input) : input_(input) {}
    Key nextKey() override;

private:
    HANDLE input_;
    Key repeated_;
    int repeats_ = 0;  // how many more times `repeated_` comes
};

// Text for the console's screen: the console writes its output in UTF-8,
// which this sink turns into UTF-16 for WriteConsoleW.  A character split
// between two writes waits for its rest.  A failed write throws IoError, and
// the output is dropped from then on.
class ConsoleWindowSink : public ByteSink {
public:
    explicit ConsoleWindowSink(HANDLE output) : output_(output) {}
    void write(std::string_view bytes) override;

private:
    HANDLE output_;
    bool broken_ = false;
    std::string partial_;  // the start of a character whose rest is to come
};

// Whether the handle is a console window (rather than a pipe or a file).
bool isConsoleWindow(HANDLE handle);

}  // namespace drill
