#include "byte_streams.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "terminal.h"

namespace drill {

FdByteSource::FdByteSource(int fd, bool terminal) : fd_(fd), terminal_(terminal) {}

int FdByteSource::next() {
    if (pos_ < len_) return buffer_[pos_++];
    while (!ended_) {
        // At a terminal the read waits in waitForKey, which also notices a
        // continue after a stop, whenever it came.
        if (terminal_ && waitForKey(fd_, -1) == KeyWait::Continued) return kInterrupted;
        const ssize_t got = ::read(fd_, buffer_, sizeof buffer_);
        if (got > 0) {
            len_ = static_cast<std::size_t>(got);
            pos_ = 0;
            return buffer_[pos_++];
        }
        if (got == 0) {
            ended_ = true;  // end of a pipe or file, or a terminal that hung up
            break;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // A descriptor left non-blocking by whoever started us.
            if (!terminal_) waitReadable();
            continue;
        }
        throw IoError(IoError::Direction::Read, errno);
    }
    return kEnd;
}

int FdByteSource::nextWithin(int ms) {
    if (pos_ < len_ || ended_ || !terminal_) return next();
    switch (waitForKey(fd_, ms)) {
    case KeyWait::TimedOut: return kTimeout;
    case KeyWait::Continued: return kInterrupted;
    case KeyWait::Readable: break;
    }
    return next();
}

void FdByteSource::waitReadable() const {
    pollfd p{fd_, POLLIN, 0};
    while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
    }
}

void writeAllTo(int fd, std::string_view bytes, int nothingWritten) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put > 0) {
            done += static_cast<std::size_t>(put);
        } else if (put < 0 && errno == EINTR) {
            continue;
        } else if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, -1);
        } else {
            // ENOSPC, EBADF, EIO, EPIPE with SIGPIPE ignored, ...
            throw IoError(IoError::Direction::Write, put < 0 ? errno : nothingWritten);
        }
    }
}

}  // namespace drill
