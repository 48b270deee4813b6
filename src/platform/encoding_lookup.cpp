#include "encoding_lookup.h"

#include <string_view>

#include "charset_converter.h"

namespace drill {

namespace {

std::string utf8Of(char32_t c) {
    std::string bytes;
    appendEncoded(bytes, c, Charset::Utf8);
    return bytes;
}

// Every ASCII character the console writes unconverted: the line end, the
// back-step, the escape of cursor movements and the printable ones.
std::string asciiWrittenAsItIs() {
    std::string ascii = "\n\b\x1b";
    for (char c = 32; c < 127; ++c) ascii += c;
    return ascii;
}

// A byte a terminal acts on rather than shows: the C0 controls (among them
// ESC, SO and SI, which switch a terminal's character set) and DEL.
bool isControlByte(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    return b < 0x20 || b == 0x7F;
}

}  // namespace

EncodingLookup lookUpEncoding(const std::string& name) {
    EncodingLookup result;
    if (name.empty()) return result;  // iconv would take it for the locale's own
    const std::unique_ptr<CharsetConverter> converter = openCharsetConverter(name);
    if (!converter) return result;
    result.known = true;

    const std::string ascii = asciiWrittenAsItIs();
    if (converter->convert(ascii) != ascii) return result;

    Encoding::LetterBytes letters;
    bool sameAsCp866 = true;
    bool sameAsUtf8 = true;
    for (std::size_t i = 0; i < kCyrillicLetters; ++i) {
        const std::string utf8 = utf8Of(cyrillicLetter(i));
        std::optional<std::string> bytes = converter->convert(utf8);
        if (!bytes || bytes->empty()) return result;
        // Each letter is written alone, between ASCII bytes: a control byte
        // in it would be acted on by the terminal.
        for (const char b : *bytes) {
            if (isControlByte(b)) return result;
        }
        std::string cp866;
        appendEncoded(cp866, cyrillicLetter(i), Charset::Cp866);
        sameAsCp866 = sameAsCp866 && *bytes == cp866;
        sameAsUtf8 = sameAsUtf8 && *bytes == utf8;
        letters[i] = std::move(*bytes);
    }
    // The console writes a text character by character, each in the bytes
    // found for it here: a character set whose bytes for a character depend
    // on those before it (a shift state, as ISO-2022 and UTF-7 keep) would
    // need the text converted as a whole.  A text of every letter among
    // ASCII characters converted at once must be its characters' bytes one
    // after another.
    std::string text;
    std::string expected;
    for (std::size_t i = 0; i < kCyrillicLetters; ++i) {
        const char between = ascii[i % ascii.size()];
        text += utf8Of(cyrillicLetter(i)) + between;
        expected += letters[i] + between;
    }
    if (converter->convert(text) != expected) return result;

    if (sameAsCp866) result.encoding = Encoding(Charset::Cp866);
    else if (sameAsUtf8) result.encoding = Encoding(Charset::Utf8);
    else result.encoding = Encoding(letters);
    return result;
}

}  // namespace drill
