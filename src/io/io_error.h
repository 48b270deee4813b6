// A read or a write of the program's standard streams that failed.
#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

namespace drill {

// what() is the message without the program's name: "write error: No space
// left on device", "cannot read input: Is a directory".  The program reports
// it on standard error and ends with exit_status::kIoError: what it would
// have written or read is lost, so the run must not look like a success
// (status 0) or like a run-time error report that reached its reader
// (status 1).
class IoError : public std::runtime_error {
public:
    enum class Direction { Read, Write };
    // `error` is the errno of the failed call (0 when none is known).
    IoError(Direction direction, int error);
    // `reason` says what went wrong ("" when nothing is known).
    IoError(Direction direction, const std::string& reason);

    // What went wrong, without the direction: "No space left on device".
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

// Writes a whole answer (a help or version text) on `out` and flushes it.
// A write that fails (a full disk, a closed standard output: the text did
// not arrive) is said on `err` as "PROGRAM: write error: ...", PROGRAM
// being the command that answers ("drillcalc", "drillcalc calc"), and
// gives exit_status::kIoError; otherwise exit_status::kSuccess.
int writeAnswer(std::ostream& out, std::ostream& err, std::string_view text, std::string_view program = "drillcalc");

}  // namespace drill
