/*
 * Works byte by byte, so a two-byte UTF-8 letter such as é comes out as two escapes, \xC3\xA9.
 */
#include "study/quoted.h"

#include <cstdio>

namespace drill::study {

std::string inQuotes(std::string_view text) {
    std::string out = "'";
    for (const char ch : text) {
        // Unsigned, since a char of -61 would widen to FFFFFFC3, not C3.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\'') {
            out += "\\'";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7F) {
            out += ch;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            out += escape;
        }
    }
    return out + "'";
}

}  // namespace drill::study
