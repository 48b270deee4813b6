// A text read as a pipe delivers it: in pieces of at most a given size, so
// that a reader's buffer boundaries fall inside line ends, quotes and
// byte-order marks.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

#include "byte_reader.h"

namespace drill::testing {

class PieceReader : public ByteReader {
public:
    explicit PieceReader(std::string text, std::size_t piece = static_cast<std::size_t>(-1))
        : text_(std::move(text)), piece_(piece) {}

    std::size_t read(char* buffer, std::size_t size) override {
        const std::size_t n = std::min({size, piece_, text_.size() - at_});
        std::memcpy(buffer, text_.data() + at_, n);
        at_ += n;
        return n;
    }

private:
    std::string text_;
    std::size_t piece_;
    std::size_t at_ = 0;
};

}  // namespace drill::testing
