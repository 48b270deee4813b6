// The language the user's locale asks the study command's texts in
// (messages.h): LC_ALL, else LC_MESSAGES, else LANG, as gettext reads
// them; Russian only where its letters reach the terminal as they are, in
// UTF-8 (each system's message_language.cpp says how it knows), English
// otherwise.
#pragma once

#include "messages.h"

namespace drill {

Language systemMessageLanguage();

}  // namespace drill
