// What the command-line library's refusal of a command line says, in the
// command's language.
#pragma once

#include <string>

namespace CLI {
class App;
class ParseError;
}  // namespace CLI

namespace drill::study {

// The message for `error`, met parsing the options of `app`: in the
// command's own words for the kinds its options can meet, by the option
// they are about (in English the library's words, as they were); in the
// library's English words for any other kind, with what was typed
// escaped.
std::string parseErrorText(const CLI::ParseError& error, const CLI::App& app);

}  // namespace drill::study
