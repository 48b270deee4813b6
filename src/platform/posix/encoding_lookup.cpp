#include "encoding_lookup.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <string_view>

namespace drill {

namespace {

// One iconv conversion from UTF-8, closed when it goes.
class Converter {
public:
    explicit Converter(const std::string& to) : cd_(::iconv_open(to.c_str(), "UTF-8")) {}
    ~Converter() {
        if (opened()) ::iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open gives (iconv_t)-1 when it cannot convert.
    bool opened() const { return reinterpret_cast<std::intptr_t>(cd_) != -1; }

    // `utf8` converted as a whole, starting from the initial shift state and
    // returning to it; nullopt when a character has no form there.
    std::optional<std::string> convert(std::string_view utf8) {
        ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        char* in = const_cast<char*>(utf8.data());
        std::size_t inLeft = utf8.size();
        char buffer[64];
        for (bool finishing = false;;) {
            char* to = buffer;
            std::size_t toLeft = sizeof buffer;
            const std::size_t done =
                finishing ? ::iconv(cd_, nullptr, nullptr, &to, &toLeft) : ::iconv(cd_, &in, &inLeft, &to, &toLeft);
            out.append(buffer, static_cast<std::size_t>(to - buffer));
            if (done == static_cast<std::size_t>(-1)) {
                if (errno != E2BIG) return std::nullopt;
                continue;
            }
            // A character that iconv replaced by a substitute of its own
            // counts as missing.
            if (done != 0) return std::nullopt;
            if (finishing) return out;
            finishing = true;
        }
    }

private:
    iconv_t cd_;
};

std::string utf8Of(char32_t c) {
    std::string bytes;
    appendEncoded(bytes, c, Charset::Utf8);
    return bytes;
}

}  // namespace

EncodingLookup lookUpEncoding(const std::string& name) {
    EncodingLookup result;
    if (name.empty()) return result;  // iconv would take it for the locale's own
    Converter converter(name);
    if (!converter.opened()) return result;
    result.known = true;

    // Every ASCII character the console writes unconverted: the printable
    // ones, the line end, the back-step and the escape of cursor movements.
    std::string ascii = "\n\b\x1b";
    for (char c = 32; c < 127; ++c) ascii += c;
    if (converter.convert(ascii) != ascii) return result;

    Encoding::LetterBytes letters;
    bool sameAsCp866 = true;
    bool sameAsUtf8 = true;
    for (std::size_t i = 0; i < kCyrillicLetters; ++i) {
        const std::string utf8 = utf8Of(cyrillicLetter(i));
        std::optional<std::string> bytes = converter.convert(utf8);
        if (!bytes || bytes->empty()) return result;
        std::string cp866;
        appendEncoded(cp866, cyrillicLetter(i), Charset::Cp866);
        sameAsCp866 = sameAsCp866 && *bytes == cp866;
        sameAsUtf8 = sameAsUtf8 && *bytes == utf8;
        letters[i] = std::move(*bytes);
    }
    if (sameAsCp866) result.encoding = Encoding(Charset::Cp866);
    else if (sameAsUtf8) result.encoding = Encoding(Charset::Utf8);
    else result.encoding = Encoding(letters);
    return result;
}

}  // namespace drill
