#include "reading_file.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "io_error.h"

namespace drill {

namespace {

// A descriptor read as it is, closed when the reader goes unless it is
// standard input, which is not the reader's own.
class DescriptorReader : public ByteReader {
public:
    DescriptorReader(int fd, bool owned) : fd_(fd), owned_(owned) {}
    ~DescriptorReader() override {
        if (owned_) ::close(fd_);
    }
    DescriptorReader(const DescriptorReader&) = delete;
    DescriptorReader& operator=(const DescriptorReader&) = delete;

    std::size_t read(char* buffer, std::size_t size) override {
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, size);
            if (got >= 0) return static_cast<std::size_t>(got);
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                // A descriptor left non-blocking by whoever started us.
                pollfd p{fd_, POLLIN, 0};
                ::poll(&p, 1, -1);
                continue;
            }
            throw IoError(IoError::Direction::Read, errno);
        }
    }

private:
    int fd_;
    bool owned_;
};

}  // namespace

std::unique_ptr<ByteReader> openForReading(const std::string& path, std::string& whyNot) {
    if (path == "-") return std::make_unique<DescriptorReader>(STDIN_FILENO, false);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        whyNot = std::strerror(errno);
        return nullptr;
    }
    return std::make_unique<DescriptorReader>(fd, true);
}

}  // namespace drill
