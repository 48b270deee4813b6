// The language the user's locale asks the study command's texts in
// (messages.h), and the character set they reach the terminal in.  The
// language is LC_ALL's, else LC_MESSAGES', else LANG's, as gettext reads
// them (each system's message_locale.cpp says what else it knows); the
// character set is the one the console writes in (encoding_lookup.h).
// Russian only where that character set has the Cyrillic letters: a locale
// whose texts would reach the terminal as question marks gets English.
#pragma once

#include <string>

#include "messages.h"

namespace drill {

struct MessageLocale {
    Language language = Language::English;
    // The character set the texts are converted into from UTF-8, by the
    // name openCharsetConverter takes; empty when they are written in
    // UTF-8 as they are.
    std::string charset;
};

MessageLocale systemMessageLocale();

}  // namespace drill
