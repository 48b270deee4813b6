// The console's character sets.  The program's texts are written in UTF-8
// in the source; the console writes them to the screen in code page 866
// (one byte per Cyrillic letter) or, on a UTF-8 terminal, unchanged.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace drill {

enum class Charset { Cp866, Utf8 };

// Decodes one UTF-8 character of `text` starting at `pos`, returning its code
// point and advancing `pos`.  A malformed byte is returned as U+FFFD.
char32_t decodeUtf8(std::string_view text, std::size_t& pos);

// Appends character `c` in `charset`; a character code page 866 lacks
// becomes "?".
void appendEncoded(std::string& out, char32_t c, Charset charset);

// The text in `charset`.
std::string encodeText(std::string_view utf8, Charset charset);

// Code page 866 bytes back to UTF-8: for reading transcripts.
std::string cp866ToUtf8(std::string_view bytes);

}  // namespace drill
