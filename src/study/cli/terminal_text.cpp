#include "terminal_text.h"

#include <optional>
#include <utility>

#include "encoding.h"

namespace drill::study {

namespace {

// The bytes of a UTF-8 character that starts with `lead`: 1 for ASCII and
// for a byte that starts none.
std::size_t characterLength(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

// What a sign the character set lacks is written as instead: the eight-bit
// Cyrillic sets have the letters but not all of the signs of the texts
// (code page 866 has no superscripts, none has the dash).
constexpr std::pair<std::string_view, std::string_view> kStandIns[] = {
    {"—", "-"},
    {"²", "2"},
    {"³", "3"},
    {"·", "*"},
    {"±", "+-"},
    {"≤", "<="},
    {"≥", ">="},
    {"°", " "},
};

std::optional<std::string> standInFor(std::string_view character, CharsetConverter& converter) {
    for (const auto& [sign, standIn] : kStandIns) {
        if (sign == character) return converter.convert(standIn);
    }
    return std::nullopt;
}

}  // namespace

std::string TerminalText::convert(std::string_view utf8) {
    std::string text = pending_ + std::string(utf8);
    pending_.clear();
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            out += text[at++];
            continue;
        }
        const std::size_t length = characterLength(lead);
        if (text.size() - at < length) {
            pending_ = text.substr(at);
            break;
        }
        const std::string character = text.substr(at, length);
        at += length;
        auto known = known_.find(character);
        if (known == known_.end()) {
            std::size_t pos = 0;
            const bool wellFormed = length > 1 && decodeUtf8(character, pos) != U'\uFFFD';
            std::optional<std::string> bytes = wellFormed ? converter_.convert(character) : std::nullopt;
            if (!bytes && wellFormed) bytes = standInFor(character, converter_);
            known = known_.emplace(character, bytes.value_or(wellFormed ? "?" : character)).first;
        }
        out += known->second;
    }
    return out;
}

TerminalTextStream::TerminalTextStream(std::ostream& to, CharsetConverter& converter)
    : std::ostream(nullptr), buffer_(to, converter) {
    rdbuf(&buffer_);
}

TerminalTextStream::Buffer::int_type TerminalTextStream::Buffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize TerminalTextStream::Buffer::xsputn(const char* s, std::streamsize n) {
    to_ << text_.convert(std::string_view(s, static_cast<std::size_t>(n)));
    return to_ ? n : 0;
}

int TerminalTextStream::Buffer::sync() {
    to_.flush();
    return to_ ? 0 : -1;
}

}  // namespace drill::study
