// Character sets by name on Windows: the names iconv gives them elsewhere,
// mapped to the system's code pages, whose letters WideCharToMultiByte
// gives.
#include "encoding_lookup.h"

#include <windows.h>

#include <cctype>
#include <string_view>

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

// The bytes of `c` in the code page, or nothing when it has no such letter.
std::optional<std::string> bytesOf(UINT codePage, wchar_t c) {
    char bytes[8];
    BOOL substituted = FALSE;
    const int length =
        ::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, &c, 1, bytes, sizeof bytes, nullptr, &substituted);
    if (length <= 0 || substituted) return std::nullopt;
    return std::string(bytes, static_cast<std::size_t>(length));
}

}  // namespace

EncodingLookup lookUpEncoding(const std::string& name) {
    const std::string key = normalised(name);
    const NamedCodePage* found = nullptr;
    for (const NamedCodePage& entry : kCodePages) {
        if (key == entry.name) found = &entry;
    }
    EncodingLookup lookup;
    if (found == nullptr) return lookup;
    lookup.known = true;
    if (found->codePage == CP_UTF8) {
        lookup.encoding = Charset::Utf8;
        return lookup;
    }
    if (found->codePage == 866) {
        lookup.encoding = Charset::Cp866;
        return lookup;
    }
    // Every ASCII character as the one byte it is, and every letter.
    for (wchar_t c = 1; c < 0x80; ++c) {
        const std::optional<std::string> bytes = bytesOf(found->codePage, c);
        if (!bytes || *bytes != std::string(1, static_cast<char>(c))) return lookup;
    }
    Encoding::LetterBytes letters;
    for (std::size_t i = 0; i < kCyrillicLetters; ++i) {
        const std::optional<std::string> bytes = bytesOf(found->codePage, static_cast<wchar_t>(cyrillicLetter(i)));
        if (!bytes) return lookup;
        letters[i] = *bytes;
    }
    lookup.encoding = Encoding(letters);
    return lookup;
}

}  // namespace drill
