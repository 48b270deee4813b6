/*
 * Turns a failed read or write into one message, worded by a single helper, so that writeAnswer
 * prints what a thrown IoError would say.
 */
#include "io_error.h"

#include <cerrno>
#include <cstring>
#include <ostream>

#include "exit_status.h"

namespace drill {

namespace {

std::string ioErrorMessage(IoError::Direction direction, const std::string& reason) {
    std::string message = direction == IoError::Direction::Write ? "write error" : "cannot read input";
    if (!reason.empty()) message.append(": ").append(reason);
    return message;
}

}  // namespace

IoError::IoError(Direction direction, int error)
    : IoError(direction, error != 0 ? std::string(std::strerror(error)) : std::string()) {}

IoError::IoError(Direction direction, const std::string& reason)
    : std::runtime_error(ioErrorMessage(direction, reason)), reason_(reason) {}

int writeAnswer(std::ostream& out, std::ostream& err, std::string_view text, std::string_view program) {
    // Cleared first, since a stream can fail without setting errno and an older value would then
    // be printed as the reason.
    errno = 0;
    out << text;
    out.flush();
    if (out) return exit_status::kSuccess;
    // Saved before anything goes to err, whose own output may change errno.
    const int error = errno;
    err << program << ": " << IoError(IoError::Direction::Write, error).what() << '\n';
    return exit_status::kIoError;
}

}  // namespace drill
