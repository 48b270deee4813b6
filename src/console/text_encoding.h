// The console's character sets.  The program's texts are written in UTF-8
// in the source; the console writes them to the screen in code page 866
// (one byte per Cyrillic letter) or, on a UTF-8 terminal, unchanged.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace drill {

enum class Charset { Cp866, Utf8 };

// Decodes one UTF-8 character of `text` starting at `pos`, returning its code
// point and advancing `pos`.  A malformed byte is returned as U+FFFD.
constexpr char32_t decodeUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
    } else {
        return U'\uFFFD';
    }
    for (int i = 0; i < extra; ++i) {
        if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) return U'\uFFFD';
        c = (c << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
    }
    return c;
}

// The code page 866 byte of character `c`, or -1 when the code page lacks
// it: А…Я at 0x80, а…п at 0xA0, р…я at 0xE0, Ё and ё at 0xF0/0xF1.
constexpr int cp866Byte(char32_t c) {
    if (c < 0x80) return static_cast<int>(c);
    if (c >= 0x410 && c <= 0x43F) return static_cast<int>(c - 0x410 + 0x80);
    if (c >= 0x440 && c <= 0x44F) return static_cast<int>(c - 0x440 + 0xE0);
    if (c == 0x401) return 0xF0;
    if (c == 0x451) return 0xF1;
    return -1;
}

// Appends character `c` in `charset`; a character code page 866 lacks
// becomes "?".
void appendEncoded(std::string& out, char32_t c, Charset charset);

}  // namespace drill
