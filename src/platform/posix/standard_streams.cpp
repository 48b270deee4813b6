#include "standard_streams.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include "byte_streams.h"
#include "terminal.h"

namespace drill {

void setUpStandardStreams() {
    // The streams already write their bytes as they are.
}

std::unique_ptr<ByteSink> standardOutputSink() { return std::make_unique<FdSink>(STDOUT_FILENO); }

namespace {

std::optional<TerminalSize> terminalSizeOf(int fd) {
    winsize size{};
    if (isTerminal(fd) && ::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        return TerminalSize{size.ws_col, size.ws_row};
    }
    return std::nullopt;
}

}  // namespace

std::optional<TerminalSize> standardOutputTerminalSize() { return terminalSizeOf(STDOUT_FILENO); }

std::optional<TerminalSize> standardErrorTerminalSize() { return terminalSizeOf(STDERR_FILENO); }

bool standardErrorIsTerminal() { return isTerminal(STDERR_FILENO); }

void writeStandardError(std::string_view text) { (void)!::write(STDERR_FILENO, text.data(), text.size()); }

namespace {

void writeStandardErrorInHandler(const void* bytes) {
    const auto* text = static_cast<const std::string_view*>(bytes);
    (void)!::write(STDERR_FILENO, text->data(), text->size());
}

}  // namespace

AtFatalEnd writeStandardErrorAtFatalEnd(const std::string_view& bytes) {
    return AtFatalEnd(writeStandardErrorInHandler, &bytes);
}

}  // namespace drill
