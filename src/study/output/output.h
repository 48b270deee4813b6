// A study's output, every write checked: its rows (and a text chart) on
// standard output, an SVG chart in a file.  On standard output a broken pipe
// ends the program by SIGPIPE, as it ends any filter; any other write error
// is remembered, and the study stops and reports it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "byte_sink.h"
#include "io_error.h"

namespace drill::study {

class Output {
public:
    explicit Output(std::unique_ptr<ByteSink> sink) : sink_(std::move(sink)) {}

    // False once a write has failed; nothing is written after that.
    bool write(std::string_view bytes);
    bool failed() const { return failure_.has_value(); }
    // What went wrong once failed(): "write error: No space left on device",
    // and the reason alone: "No space left on device".
    std::string error() const { return failure_->what(); }
    const std::string& reason() const { return failure_->reason(); }

private:
    std::unique_ptr<ByteSink> sink_;
    std::optional<IoError> failure_;
};

}  // namespace drill::study
