// The locale's language for the study command's texts on Windows: the
// variables a POSIX shell sets (LC_ALL, LC_MESSAGES, LANG), read as there.
// The texts are written in UTF-8: Russian is chosen when the console's
// output code page is UTF-8 (65001).
#include <windows.h>

#include <cstdlib>
#include <string>

#include "message_language.h"

namespace drill {

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

Language systemMessageLanguage() {
    std::string name = variable("LC_ALL");
    if (name.empty()) name = variable("LC_MESSAGES");
    if (name.empty()) name = variable("LANG");
    const Language language = languageOfLocale(name);
    if (language == Language::English || ::GetConsoleOutputCP() != CP_UTF8) return Language::English;
    return language;
}

}  // namespace drill
