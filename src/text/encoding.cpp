/*
 * Appends one code point to the caller's string as the bytes of the chosen character set,
 * computing the two built-in sets and taking a Cyrillic letter of another set from the Encoding's
 * own table.
 */
#include "encoding.h"

namespace drill {

namespace {

// The index of `c` among the Cyrillic letters, or -1.
int cyrillicIndex(char32_t c) {
    // The order is that of cyrillicLetter(), so the result indexes letters_ directly: U+0410 gives
    // 0, U+044F gives 63.
    if (c >= 0x410 && c <= 0x44F) return static_cast<int>(c - 0x410);
    if (c == 0x401) return 64;
    if (c == 0x451) return 65;
    return -1;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // Five high bits, then six low ones: U+0416 becomes 0xD0 0x96.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

void appendEncoded(std::string& out, char32_t c, Charset charset) {
    if (charset == Charset::Utf8) {
        appendUtf8(out, c);
        return;
    }
    // The -1 must be tested before the cast, which would make it the byte 0xFF.
    const int b = cp866Byte(c);
    out += b < 0 ? '?' : static_cast<char>(b);
}

void Encoding::append(std::string& out, char32_t c) const {
    if (isBuiltIn()) {
        appendEncoded(out, c, builtIn_);
    } else if (c < 0x80) {
        out += static_cast<char>(c);
    } else {
        const int index = cyrillicIndex(c);
        out += index < 0 ? std::string_view("?") : std::string_view(letters_[static_cast<std::size_t>(index)]);
    }
}

}  // namespace drill
