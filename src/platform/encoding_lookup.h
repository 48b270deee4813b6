// Character sets by name, as iconv(3) knows them: the name a locale gives
// (nl_langinfo(CODESET)) or one asked for on the command line.
#pragma once

#include <optional>
#include <string>

#include "encoding.h"

namespace drill {

struct EncodingLookup {
    bool known = false;                // the system can convert into the character set
    std::optional<Encoding> encoding;  // set when the console can write in it
};

// The console can write in a character set that keeps every ASCII character
// as the one byte it is (the numbers, the echo and the line ends are written
// as ASCII) and that has each Cyrillic letter of the texts, in bytes that
// are no terminal controls and that do not depend on the characters before
// them (no shift state: not the ISO-2022 sets, HZ or UTF-7).  Code page 866
// and UTF-8 under any of their names give the built-in encodings, so that
// their texts keep their compile-time bytes.
EncodingLookup lookUpEncoding(const std::string& name);

}  // namespace drill
