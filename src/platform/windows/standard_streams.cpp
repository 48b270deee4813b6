#include "standard_streams.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "byte_streams.h"
#include "terminal.h"

namespace drill {

void setUpStandardStreams() {
    // An absent standard handle needs no holding here: a file is opened as
    // a handle of its own, and the standard handles are the process's own
    // slots, which only SetStdHandle fills, so no file can take their
    // place.  A write to an absent one fails as before.
    // Without this, the C runtime turns every "\n" of the usage text and the
    // messages into "\r\n", and input read through it would lose its CRs.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

std::unique_ptr<ByteSink> standardOutputSink() {
    HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    // A console window shows UTF-8 text (a chart's block characters) only
    // as UTF-16.
    if (isConsoleWindow(out)) return std::make_unique<ConsoleWindowSink>(out);
    return std::make_unique<HandleSink>(out);
}

namespace {

std::optional<TerminalSize> terminalSizeOf(DWORD stream) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!::GetConsoleScreenBufferInfo(::GetStdHandle(stream), &info)) return std::nullopt;
    return TerminalSize{info.srWindow.Right - info.srWindow.Left + 1, info.srWindow.Bottom - info.srWindow.Top + 1};
}

}  // namespace

std::optional<TerminalSize> standardOutputTerminalSize() { return terminalSizeOf(STD_OUTPUT_HANDLE); }

std::optional<TerminalSize> standardErrorTerminalSize() { return terminalSizeOf(STD_ERROR_HANDLE); }

bool standardErrorIsTerminal() { return isConsoleWindow(::GetStdHandle(STD_ERROR_HANDLE)); }

void writeStandardError(std::string_view text) {
    try {
        HANDLE err = ::GetStdHandle(STD_ERROR_HANDLE);
        if (isConsoleWindow(err)) {
            ConsoleWindowSink(err).write(text);
        } else {
            HandleSink(err).write(text);
        }
    } catch (const IoError&) {
        // Nowhere left to say it.
    }
}

namespace {

// WriteFile as it is, the one call a fatal end's handler may make: no
// conversion, nothing allocated.
void writeStandardErrorInHandler(const void* bytes) {
    const auto* text = static_cast<const std::string_view*>(bytes);
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), text->data(), static_cast<DWORD>(text->size()), &written, nullptr);
}

}  // namespace

AtFatalEnd writeStandardErrorAtFatalEnd(const std::string_view& bytes) {
    return AtFatalEnd(writeStandardErrorInHandler, &bytes);
}

}  // namespace drill
