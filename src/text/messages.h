// The language of the study command's texts: English, as the sources write
// them, or Russian from the catalog built into the program (po/ru.po).
// What a script reads (column, warning and option names, the rows of CSV
// and JSON, exit statuses) is never translated.
//
// A text is marked where it is written, `tr("...")`, or, in a table made
// before the language is known, `N_("...")` and translated where it is
// used; xgettext finds both (po/CMakeLists.txt).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drill {

enum class Language { English, Russian };

// The language a locale's name asks for ("ru_RU.UTF-8", "ru", "ru_UA"):
// Russian for ru, English for any other (C, POSIX, en_GB, ...) and for
// none (empty).
Language languageOfLocale(std::string_view name);

// The language a caller names by its code, "en" or "ru" (case as written);
// nothing for any other.
std::optional<Language> languageNamed(std::string_view code);

// The language texts are translated into: the one a MessageLanguage of
// this thread sets, or the process's (setProcessLanguage, once at the
// start; English until then).
Language currentLanguage();
void setProcessLanguage(Language language);

// The texts of this thread in `language` while it lives: a call of the C
// interface in the language its caller named, beside other threads in
// other languages.
class MessageLanguage {
public:
    explicit MessageLanguage(Language language);
    ~MessageLanguage();
    MessageLanguage(const MessageLanguage&) = delete;
    MessageLanguage& operator=(const MessageLanguage&) = delete;

private:
    std::optional<Language> outer_;
};

// `english` in the current language: its translation, or itself where the
// catalog has none (or is broken), never an empty text.
std::string_view tr(std::string_view english);

// Marks a text for the catalog where it cannot be translated yet.
// The literal itself, so that it initialises whatever the literal would.
template <std::size_t N>
constexpr const char (&N_(const char (&english)[N]))[N] {
    return english;
}

// `pattern` with {0}, {1}, ... replaced by the arguments: a translation may
// put them in another order.
std::string formatted(std::string_view pattern, std::initializer_list<std::string_view> arguments);

// Items as a sentence lists them in the current language: "A, B and C",
// "A, B or C"; one item alone as it is.
std::string listedWithAnd(const std::vector<std::string>& items);
std::string listedWithOr(const std::vector<std::string>& items);

}  // namespace drill
