// The locale's language for the study command's texts on a POSIX system.
// The texts are written in UTF-8: Russian is chosen when the locale's
// character set (LC_CTYPE, nl_langinfo(CODESET)) is UTF-8, or, for a
// locale the system has not installed, when its name says .UTF-8.  The
// program's own locale is left as it was.
#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>

#include "encoding_lookup.h"
#include "message_language.h"

namespace drill {

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool isUtf8Name(std::string_view codeset) {
    const EncodingLookup lookup = lookUpEncoding(std::string(codeset));
    return lookup.encoding && lookup.encoding->isBuiltIn() && lookup.encoding->builtIn() == Charset::Utf8;
}

bool localeWritesUtf8(const std::string& name) {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    const std::string previous = current != nullptr ? current : "C";
    bool utf8 = false;
    if (std::setlocale(LC_CTYPE, "") != nullptr) {
        utf8 = isUtf8Name(nl_langinfo(CODESET));
    } else if (const std::size_t dot = name.find('.'); dot != std::string::npos) {
        utf8 = isUtf8Name(name.substr(dot + 1, name.find('@', dot) - dot - 1));
    }
    std::setlocale(LC_CTYPE, previous.c_str());
    return utf8;
}

}  // namespace

Language systemMessageLanguage() {
    std::string name = variable("LC_ALL");
    if (name.empty()) name = variable("LC_MESSAGES");
    if (name.empty()) name = variable("LANG");
    const Language language = languageOfLocale(name);
    if (language == Language::English || !localeWritesUtf8(name)) return Language::English;
    return language;
}

}  // namespace drill
