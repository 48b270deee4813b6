// A conversion of text from UTF-8 into a character set named as the
// system names them: iconv(3) on POSIX, the code pages on Windows.  Which
// character sets the console may write in is decided once above it
// (encoding_lookup.cpp); each system's encoding_lookup.cpp opens its own.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace drill {

class CharsetConverter {
public:
    virtual ~CharsetConverter() = default;
    // `utf8` converted as a whole, from the character set's initial state
    // and back to it at the end; nullopt when a character has no form there
    // (the system's substitute for it counts as none).
    virtual std::optional<std::string> convert(std::string_view utf8) = 0;
};

// The conversion into the character set `name` (not empty); nullptr when the
// system knows no such character set.
std::unique_ptr<CharsetConverter> openCharsetConverter(const std::string& name);

}  // namespace drill
