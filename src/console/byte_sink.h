// Where the console's bytes go.
#pragma once

#include <string>
#include <string_view>

namespace drill {

class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void write(std::string_view bytes) = 0;
    // Hands everything written so far on (before the program waits for a key).
    virtual void flush() {}
};

// Collects the bytes: the captured output of in-process tests.
class StringSink : public ByteSink {
public:
    void write(std::string_view bytes) override { bytes_.append(bytes); }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

}  // namespace drill
