#include "standard_streams.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "byte_streams.h"
#include "terminal.h"

namespace drill {

namespace {

// A standard descriptor the program was started without is taken by the
// null device, opened the other way round: otherwise the next file the
// program opens (a chart's temporary file) would get its number, and what
// is meant for standard output would go into it.  Opened so, the
// descriptor keeps what its being closed meant: every write to a standard
// output opened for reading, and every read of a standard input opened for
// writing, fails with EBADF as on a closed descriptor, so a closed standard
// output still ends the program with its write error.
void holdIfClosed(int fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) return;
    const int held = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (held >= 0 && held != fd) {
        // Only when a lower one was not free; the lowest are taken in turn.
        ::dup2(held, fd);
        ::close(held);
    }
}

}  // namespace

void setUpStandardStreams() {
    // The streams already write their bytes as they are; the descriptors
    // are held in turn, the lowest first, as open takes the lowest free.
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) holdIfClosed(fd);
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
