// The study's output on standard output, every write checked.  A broken
// pipe ends the program by SIGPIPE, as it ends any filter; any other write
// error is remembered, and the study stops and reports it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "console/byte_sink.h"

namespace drill::study {

class Output {
public:
    Output();

    // False once a write has failed; nothing is written after that.
    bool write(std::string_view bytes);
    bool failed() const { return !error_.empty(); }
    // What went wrong: "write error: No space left on device".
    const std::string& error() const { return error_; }

private:
    std::unique_ptr<ByteSink> sink_;
    std::string error_;
};

}  // namespace drill::study
