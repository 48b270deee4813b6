// Arguments quoted for a message, so that whatever they hold shows as text:
// a control character in an argument must not reach the terminal, where it
// could move the cursor, retitle the window or hide the rest of the message.
#pragma once

#include <string>
#include <string_view>

namespace drill {

// `text` in single quotes, in the form a POSIX shell reads back as the same
// bytes: printable ASCII as it is, a single quote as '\'', and every other
// byte (control characters, DEL, bytes from 0x80 on) closed out of the
// quotes as $'\n', $'\t', ... or $'\ooo' in octal.  So "--x" gives '--x'
// and ESC "]0;x" BEL gives ''$'\033'']0;x'$'\a'.
std::string quoteArgument(std::string_view text);

}  // namespace drill
