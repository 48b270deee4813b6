// A byte sink that keeps what is written, for the tests that read back what
// a console or a study's output wrote.
#pragma once

#include <string>
#include <string_view>

#include "byte_sink.h"

namespace drill {

// Collects the bytes written.
class StringSink : public ByteSink {
public:
    void write(std::string_view bytes) override { bytes_.append(bytes); }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

}  // namespace drill
