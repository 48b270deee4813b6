/*
 * Converts text between UTF-8 and code page 866, one code point at a time. encodeText walks its
 * input with decodeUtf8, which moves the position on, and hands each code point to appendEncoded
 * for the chosen charset; cp866ToUtf8 maps single bytes back and writes them through appendUtf8.
 * Bad input raises no error: it turns into U+FFFD or "?".
 */
#include "console/text_encoding.h"

namespace drill {

namespace {

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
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

// Code page 866: А…Я at 0x80, а…п at 0xA0, р…я at 0xE0, Ё and ё at 0xF0/0xF1.
int cp866Byte(char32_t c) {
    if (c < 0x80) return static_cast<int>(c);
    if (c >= 0x410 && c <= 0x43F) return static_cast<int>(c - 0x410 + 0x80);
    if (c >= 0x440 && c <= 0x44F) return static_cast<int>(c - 0x440 + 0xE0);
    if (c == 0x401) return 0xF0;
    if (c == 0x451) return 0xF1;
    return -1;
}

}  // namespace

// `pos` must be below text.size() on entry, since the lead byte is read unchecked. D0 96 gives
// 0x10 from the lead, then 0x10 << 6 | 0x16 = 0x416.
char32_t decodeUtf8(std::string_view text, std::size_t& pos) {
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
        // The offending byte stays unread, so the next call takes it as a lead: D0 41 gives
        // U+FFFD, then "A".
        if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) return U'\uFFFD';
        c = (c << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
    }
    return c;
}

void appendEncoded(std::string& out, char32_t c, Charset charset) {
    if (charset == Charset::Utf8) {
        appendUtf8(out, c);
        return;
    }
    const int b = cp866Byte(c);
    out += b < 0 ? '?' : static_cast<char>(b);
}

std::string encodeText(std::string_view utf8, Charset charset) {
    std::string out;
    // The loop header needs no step: every decodeUtf8 call consumes at least one byte, malformed
    // or not.
    for (std::size_t pos = 0; pos < utf8.size();) appendEncoded(out, decodeUtf8(utf8, pos), charset);
    return out;
}

std::string cp866ToUtf8(std::string_view bytes) {
    std::string out;
    for (const char ch : bytes) {
        // Where char is signed, bytes from 0x80 up would otherwise be negative and miss every
        // range below.
        const auto b = static_cast<unsigned char>(ch);
        char32_t c = b;
        if (b >= 0x80 && b <= 0xAF) c = 0x410 + (b - 0x80);
        else if (b >= 0xE0 && b <= 0xEF) c = 0x440 + (b - 0xE0);
        else if (b == 0xF0) c = 0x401;
        else if (b == 0xF1) c = 0x451;
        else if (b >= 0x80) c = U'\uFFFD';
        appendUtf8(out, c);
    }
    return out;
}

}  // namespace drill
