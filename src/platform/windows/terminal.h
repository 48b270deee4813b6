// A Windows console window taken over for the program: keys from its input
// buffer as key events, text to its screen as UTF-16, so that Cyrillic
// shows whatever the window's code page is, and its modes.
//
// The window's line editing and echo are off while the program's console
// lives, and its output takes the cursor movements that erasing across a
// line break needs.  Its own modes are put back however the program ends:
// normally, by std::exit, by an exception that leaves main(), on Ctrl-C,
// Ctrl-Break or closing the window (which end the program with status 130,
// as Ctrl-C does elsewhere), and on a crash.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "fatal_end.h"
#include "keys.h"
#include "system_sink.h"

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
class ConsoleWindowSink : public SystemSink {
public:
    explicit ConsoleWindowSink(HANDLE output) : output_(output) {}

protected:
    void writeAll(std::string_view bytes) override;

private:
    HANDLE output_;
    std::string partial_;  // the start of a character whose rest is to come
};

// Whether the handle is a console window (rather than a pipe or a file).
bool isConsoleWindow(HANDLE handle);

// Keys one at a time and unechoed from the window's input: the program
// echoes them itself; Ctrl-C still reaches the control handler.
void takeConsoleInput(HANDLE input);
// Cursor movements as the program writes them, on the window's output;
// false when the window cannot take them (a console older than Windows 10),
// which then gets the bytes of a plain stream.
bool takeConsoleOutput(HANDLE output);
// The modes put back at a fatal end (fatal_end.h: Ctrl-C, Ctrl-Break, the
// window closed, a crash) while the registration lives.
AtFatalEnd restoringAtFatalEnd();

}  // namespace drill
