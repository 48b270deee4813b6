// Raw input bytes for the key decoder.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace drill {

class ByteSource {
public:
    static constexpr int kEnd = -1;      // no more input, ever
    static constexpr int kTimeout = -2;  // nothing arrived in time

    virtual ~ByteSource() = default;
    // The next byte (0…255), or kEnd.
    virtual int next() = 0;
    // The next byte if one arrives within `ms` milliseconds, else kTimeout.
    // A source that has all its bytes at hand (a pipe, a file, a script)
    // never times out.
    virtual int nextWithin(int ms) {
        (void)ms;
        return next();
    }
};

// Bytes from a string: scripted keys in tests, the fuzzers' input.
class StringByteSource : public ByteSource {
public:
    explicit StringByteSource(std::string bytes) : bytes_(std::move(bytes)) {}
    int next() override {
        if (pos_ >= bytes_.size()) return kEnd;
        return static_cast<unsigned char>(bytes_[pos_++]);
    }

private:
    std::string bytes_;
    std::size_t pos_ = 0;
};

}  // namespace drill
