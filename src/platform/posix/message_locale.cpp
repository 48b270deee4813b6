// The study command's language and character set on a POSIX system: the
// character set of the locale (nl_langinfo(CODESET) of LC_CTYPE from the
// environment), as the dialogue's terminal uses it, or, for a locale the
// system has not installed, the one its name gives (ru_RU.KOI8-R).  The
// program's own locale is left as it was.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "encoding_lookup.h"
#include "message_locale.h"
#include "terminal.h"

namespace drill {

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The character set of LC_CTYPE, as the environment sets it.
std::string localeCharset() {
    if (std::optional<std::string> charset = environmentCharset()) return *std::move(charset);
    std::string name = variable("LC_ALL");
    if (name.empty()) name = variable("LC_CTYPE");
    if (name.empty()) name = variable("LANG");
    const std::size_t dot = name.find('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1, name.find('@', dot) - dot - 1);
}

}  // namespace

MessageLocale systemMessageLocale() {
    std::string name = variable("LC_ALL");
    if (name.empty()) name = variable("LC_MESSAGES");
    if (name.empty()) name = variable("LANG");
    if (languageOfLocale(name) == Language::English) return {};
    const std::string charset = localeCharset();
    const EncodingLookup lookup = lookUpEncoding(charset);
    if (!lookup.encoding) return {};
    const bool utf8 = lookup.encoding->isBuiltIn() && lookup.encoding->builtIn() == Charset::Utf8;
    return {Language::Russian, utf8 ? std::string() : charset};
}

}  // namespace drill
