// A fixed text of the program, encoded for both of the built-in character
// sets when the program is compiled, so that writing it costs a copy.  (In
// another character set the console encodes it once, when it is first
// written.)
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "encoding.h"

namespace drill {

class ConsoleText {
public:
    // The longest text fits a console line.
    static constexpr std::size_t kMaxColumns = 80;

    // From a UTF-8 literal.  A character code page 866 lacks would be
    // written as "?", so such a text does not compile.
    consteval explicit ConsoleText(const char* utf8) : utf8_(utf8) {
        for (std::size_t pos = 0; pos < utf8_.size();) {
            const int byte = cp866Byte(decodeUtf8(utf8_, pos));
            if (byte < 0 || columns_ == kMaxColumns) throw "not a console text";
            cp866_[columns_++] = static_cast<char>(byte);
        }
    }

    // The text's bytes in `charset`.
    constexpr std::string_view bytes(Charset charset) const {
        return charset == Charset::Utf8 ? utf8_ : std::string_view(cp866_.data(), columns_);
    }
    // Characters, which is columns on the console.
    constexpr std::size_t columns() const { return columns_; }

private:
    std::string_view utf8_;
    std::array<char, kMaxColumns> cp866_{};
    std::size_t columns_ = 0;
};

}  // namespace drill
