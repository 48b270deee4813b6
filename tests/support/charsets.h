// Texts between UTF-8 and code page 866, for comparing what the program
// wrote with a readable expected text.
#pragma once

#include <string>
#include <string_view>

#include "encoding.h"

namespace drill::testing {

// The UTF-8 text in `charset`.
inline std::string encodeText(std::string_view utf8, Charset charset) {
    std::string out;
    for (std::size_t pos = 0; pos < utf8.size();) appendEncoded(out, decodeUtf8(utf8, pos), charset);
    return out;
}

// Code page 866 bytes as UTF-8; a byte the code page leaves undefined here
// becomes U+FFFD.
inline std::string cp866ToUtf8(std::string_view bytes) {
    std::string out;
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        char32_t c = b;
        if (b >= 0x80 && b <= 0xAF) c = 0x410 + (b - 0x80);
        else if (b >= 0xE0 && b <= 0xEF) c = 0x440 + (b - 0xE0);
        else if (b == 0xF0) c = 0x401;
        else if (b == 0xF1) c = 0x451;
        else if (b >= 0x80) c = U'\uFFFD';
        appendEncoded(out, c, Charset::Utf8);
    }
    return out;
}

}  // namespace drill::testing
