#include "parse_error_text.h"

#include <CLI/CLI.hpp>

#include <string_view>

#include "messages.h"
#include "quote.h"

namespace drill::study {

namespace {

// An option that takes one value given none ("--feed" at the end of the
// line, or "--feed="): the library says so after the option's name.
std::string missingValueText(const CLI::Option& option) {
    // TRANSLATORS: {0} is an option given no value, {1} the form of its
    // value as the help writes it (VALUES, FILE, NAME, ...).
    return formatted(tr("{0}: 1 required {1} missing"), {option.get_name(), option.get_type_name()});
}

}  // namespace

std::string parseErrorText(const CLI::ParseError& error, const CLI::App& app) {
    const std::string_view what = error.what();
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr && what.ends_with(" missing")) {
        for (const CLI::Option* option : app.get_options()) {
            const std::string name = option->get_name();
            if (what.starts_with(name + ": ") && option->get_items_expected_min() == 1)
                return missingValueText(*option);
        }
    }
    // The library's message may hold what was typed.
    return escapedMessage(what);
}

}  // namespace drill::study
