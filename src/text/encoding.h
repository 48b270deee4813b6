// The console's character sets.  The program's texts are written in UTF-8
// in the source; the console writes them in code page 866 (one byte per
// Cyrillic letter, the program's character set on pipes and files), in
// UTF-8 unchanged, or in another character set that a terminal uses
// (KOI8-R, CP1251, ISO 8859-5, ...).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace drill {

// The two character sets whose texts are encoded when the program is
// compiled (console_text.h).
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

// The number of characters of a UTF-8 text, each malformed byte counted as
// the U+FFFD it decodes to: the columns it takes on a console or a
// terminal, where every character the program writes is one column wide.
constexpr std::size_t utf8Characters(std::string_view utf8) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < utf8.size(); ++n) decodeUtf8(utf8, pos);
    return n;
}

// Appends character `c` in `charset`; a character code page 866 lacks
// becomes "?".
void appendEncoded(std::string& out, char32_t c, Charset charset);

// The Cyrillic letters that the program's texts may hold (every letter code
// page 866 has): А…я at 0…63, Ё at 64, ё at 65.
inline constexpr std::size_t kCyrillicLetters = 66;

constexpr char32_t cyrillicLetter(std::size_t index) {
    if (index < 64) return static_cast<char32_t>(0x410 + index);
    return index == 64 ? U'\u0401' : U'\u0451';
}

// How the console writes characters: one of the built-in character sets, or
// another one that keeps ASCII as it is and has every Cyrillic letter, given
// by the bytes of each letter (encoding_lookup.h finds them with iconv).
class Encoding {
public:
    using LetterBytes = std::array<std::string, kCyrillicLetters>;

    // A built-in character set is an encoding.
    Encoding(Charset builtIn) : builtIn_(builtIn) {}  // NOLINT(google-explicit-constructor)
    explicit Encoding(const LetterBytes& letters) : letters_(letters.begin(), letters.end()) {}

    bool isBuiltIn() const { return letters_.empty(); }
    // The built-in character set, when isBuiltIn().
    Charset builtIn() const { return builtIn_; }

    // Appends character `c`; a character the encoding lacks becomes "?".
    void append(std::string& out, char32_t c) const;

private:
    Charset builtIn_ = Charset::Utf8;
    std::vector<std::string> letters_;  // empty for a built-in character set
};

}  // namespace drill
