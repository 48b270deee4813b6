#include "byte_streams.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace drill {

FdByteSource::FdByteSource(int fd, bool terminal) : fd_(fd), terminal_(terminal) {}

int FdByteSource::next() {
    if (pos_ < len_) return buffer_[pos_++];
    while (!ended_) {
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
        if (errno == EINTR) {
            if (terminal_) return kInterrupted;
            continue;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // A descriptor left non-blocking by whoever started us.
            waitReadable(-1);
            continue;
        }
        throw IoError(IoError::Direction::Read, errno);
    }
    return kEnd;
}

int FdByteSource::nextWithin(int ms) {
    if (pos_ < len_ || ended_ || !terminal_) return next();
    if (!waitReadable(ms)) return kTimeout;
    return next();
}

bool FdByteSource::waitReadable(int ms) const {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms);
    int wait = ms;
    for (;;) {
        pollfd p{fd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, wait);
        if (ready > 0) return true;  // data, or a hang-up that read will report
        if (ready == 0) return false;
        if (errno != EINTR) return true;  // let read find out what is wrong
        if (ms >= 0) {
            // A signal (a stop and continue, say) cut the wait short: wait
            // only for what is left of it.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return false;
            wait = static_cast<int>(left.count());
        }
    }
}

void FdSink::write(std::string_view bytes) {
    std::size_t done = 0;
    while (!broken_ && done < bytes.size()) {
        const ssize_t put = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (put > 0) {
            done += static_cast<std::size_t>(put);
        } else if (put < 0 && errno == EINTR) {
            continue;
        } else if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd_, POLLOUT, 0};
            ::poll(&p, 1, -1);
        } else {
            // ENOSPC, EBADF, EIO, EPIPE with SIGPIPE ignored, ...
            broken_ = true;
            throw IoError(IoError::Direction::Write, put < 0 ? errno : nothingWritten_);
        }
    }
}

}  // namespace drill
