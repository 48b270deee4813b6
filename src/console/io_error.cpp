/*
 * Builds the text of an I/O error from its direction and an optional reason, for instance "write
 * error: " followed by the system's wording for an errno value.
 */
#include "io_error.h"

#include <cstring>

namespace drill {

namespace {

std::string ioErrorMessage(IoError::Direction direction, const std::string& reason) {
    std::string message = direction == IoError::Direction::Write ? "write error" : "cannot read input";
    if (!reason.empty()) message.append(": ").append(reason);
    return message;
}

}  // namespace

// Error 0 means no reason is known and leaves the colon out.
IoError::IoError(Direction direction, int error)
    : IoError(direction, error != 0 ? std::string(std::strerror(error)) : std::string()) {}

IoError::IoError(Direction direction, const std::string& reason)
    : std::runtime_error(ioErrorMessage(direction, reason)), reason_(reason) {}

}  // namespace drill
