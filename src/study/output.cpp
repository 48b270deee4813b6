#include "study/output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace drill::study {

bool Output::write(std::string_view bytes) {
    std::size_t done = 0;
    while (error_ == 0 && done < bytes.size()) {
        const ssize_t put = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (put > 0) {
            done += static_cast<std::size_t>(put);
        } else if (put < 0 && errno == EINTR) {
            continue;
        } else if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd_, POLLOUT, 0};
            ::poll(&p, 1, -1);
        } else {
            error_ = put < 0 ? errno : EIO;
        }
    }
    return error_ == 0;
}

std::string Output::errorText() const { return std::strerror(error_); }

}  // namespace drill::study
