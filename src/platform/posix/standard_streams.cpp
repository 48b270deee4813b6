#include "standard_streams.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "byte_streams.h"
#include "terminal.h"

namespace drill {

void setUpStandardStreams() {
    // The streams already write their bytes as they are.
}

std::unique_ptr<ByteSink> standardOutputSink() { return std::make_unique<FdSink>(STDOUT_FILENO); }

namespace {

// A sink on a descriptor of its own, closed when it goes.
class FileSink : public FdSink {
public:
    explicit FileSink(int fd) : FdSink(fd), fd_(fd) {}
    ~FileSink() override { ::close(fd_); }
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

private:
    int fd_;
};

}  // namespace

std::unique_ptr<ByteSink> openOutputFile(const std::string& path, std::string& whyNot) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        whyNot = std::strerror(errno);
        return nullptr;
    }
    return std::make_unique<FileSink>(fd);
}

std::optional<TerminalSize> standardOutputTerminalSize() {
    winsize size{};
    if (isTerminal(STDOUT_FILENO) && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 &&
        size.ws_row > 0) {
        return TerminalSize{size.ws_col, size.ws_row};
    }
    return std::nullopt;
}

bool standardErrorIsTerminal() { return isTerminal(STDERR_FILENO); }

void writeStandardError(std::string_view text) { (void)!::write(STDERR_FILENO, text.data(), text.size()); }

}  // namespace drill
