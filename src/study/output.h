// The study's output, every write checked: its rows (and a text chart) on
// standard output, an SVG chart in a file.  On standard output a broken pipe
// ends the program by SIGPIPE, as it ends any filter; any other write error
// is remembered, and the study stops and reports it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "console/byte_sink.h"

namespace drill::study {

class Output {
public:
    // Standard output.
    Output();
    // Another sink: a file the chart goes to.
    explicit Output(std::unique_ptr<ByteSink> sink) : sink_(std::move(sink)) {}

    // False once a write has failed; nothing is written after that.
    bool write(std::string_view bytes);
    bool failed() const { return !error_.empty(); }
    // What went wrong: "write error: No space left on device", and the
    // reason alone: "No space left on device".
    const std::string& error() const { return error_; }
    const std::string& reason() const { return reason_; }

private:
    std::unique_ptr<ByteSink> sink_;
    std::string error_;
    std::string reason_;
};

}  // namespace drill::study
