// The study's output on a file descriptor, every write checked.  A broken
// pipe ends the program by SIGPIPE, as it ends any filter; any other write
// error is remembered, and the study stops and reports it.
#pragma once

#include <string>
#include <string_view>

namespace drill::study {

class Output {
public:
    explicit Output(int fd) : fd_(fd) {}

    // False once a write has failed; nothing is written after that.
    bool write(std::string_view bytes);
    bool failed() const { return error_ != 0; }
    // What went wrong: "No space left on device".
    std::string errorText() const;

private:
    int fd_;
    int error_ = 0;
};

}  // namespace drill::study
