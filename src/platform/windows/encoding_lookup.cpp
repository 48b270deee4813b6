// Character sets on Windows: the names iconv gives them elsewhere, mapped
// to the system's code pages, which MultiByteToWideChar and
// WideCharToMultiByte convert into.  The code pages named are all of one
// or two bytes a character without a shift state; the seven-bit ones with
// escape sequences (the ISO-2022 sets, HZ, UTF-7) are not among them.
#include <windows.h>

#include <cctype>

#include "charset_converter.h"

namespace drill {

namespace {

struct NamedCodePage {
    const char* name;  // lower case, without '-' and '_'
    UINT codePage;
};

constexpr NamedCodePage kCodePages[] = {
    {"utf8", CP_UTF8}, {"cp866", 866},     {"ibm866", 866},       {"866", 866},           {"koi8r", 20866},
    {"koi8u", 21866},  {"cp1251", 1251},   {"windows1251", 1251}, {"iso88595", 28595},    {"iso88591", 28591},
    {"latin1", 28591}, {"cp1252", 1252},   {"windows1252", 1252}, {"maccyrillic", 10007}, {"xmaccyrillic", 10007},
    {"ascii", 20127},  {"usascii", 20127}, {"cp855", 855},        {"ibm855", 855},
};

std::string normalised(const std::string& name) {
    std::string out;
    for (const char c : name) {
        if (c == '-' || c == '_') continue;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

class CodePageConverter : public CharsetConverter {
public:
    explicit CodePageConverter(UINT codePage) : codePage_(codePage) {}

    std::optional<std::string> convert(std::string_view utf8) override {
        if (utf8.empty()) return std::string();
        const int in = static_cast<int>(utf8.size());
        const int wide = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), in, nullptr, 0);
        if (wide <= 0) return std::nullopt;
        std::wstring text(static_cast<std::size_t>(wide), L'\0');
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), in, text.data(), wide);
        // UTF-8 takes neither the flag nor the question whether a default
        // character was used; every other code page here takes both, and a
        // character given the default one counts as missing.
        const bool utf8Out = codePage_ == CP_UTF8;
        const DWORD flags = utf8Out ? 0 : WC_NO_BEST_FIT_CHARS;
        BOOL substituted = FALSE;
        BOOL* asked = utf8Out ? nullptr : &substituted;
        const int length = ::WideCharToMultiByte(codePage_, flags, text.data(), wide, nullptr, 0, nullptr, asked);
        if (length <= 0 || substituted) return std::nullopt;
        std::string bytes(static_cast<std::size_t>(length), '\0');
        ::WideCharToMultiByte(codePage_, flags, text.data(), wide, bytes.data(), length, nullptr, asked);
        if (substituted) return std::nullopt;
        return bytes;
    }

private:
    UINT codePage_;
};

}  // namespace

std::unique_ptr<CharsetConverter> openCharsetConverter(const std::string& name) {
    const std::string key = normalised(name);
    for (const NamedCodePage& entry : kCodePages) {
        if (key == entry.name) return std::make_unique<CodePageConverter>(entry.codePage);
    }
    return nullptr;
}

}  // namespace drill
