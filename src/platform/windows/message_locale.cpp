// The study command's language and character set on Windows.  The
// language: the variables a POSIX shell sets (LC_ALL, LC_MESSAGES, LANG),
// read as there, or, where none is set, the user's language of the
// system's own texts.  The character set: the console's output code page
// (what a console window shows bytes in), or, with no console, the OEM code
// page, the one a console of this system would start in (866 on a Russian
// one, as the dialogue writes on pipes).
#include <windows.h>

#include <cstdlib>
#include <string>

#include "encoding_lookup.h"
#include "message_locale.h"

namespace drill {

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

Language asked() {
    std::string name = variable("LC_ALL");
    if (name.empty()) name = variable("LC_MESSAGES");
    if (name.empty()) name = variable("LANG");
    if (!name.empty()) return languageOfLocale(name);
    return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_RUSSIAN ? Language::Russian : Language::English;
}

}  // namespace

MessageLocale systemMessageLocale() {
    if (asked() == Language::English) return {};
    UINT codePage = ::GetConsoleOutputCP();
    if (codePage == 0) codePage = ::GetOEMCP();
    if (codePage == CP_UTF8) return {Language::Russian, ""};
    const std::string charset = "CP" + std::to_string(codePage);
    if (!lookUpEncoding(charset).encoding) return {};
    return {Language::Russian, charset};
}

}  // namespace drill
