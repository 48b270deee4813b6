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
//
// A message says which text is wrong, it need not repeat all of it: a text
// of more than kQuotedBytes bytes is shown by its first kShortenedBytes,
// quoted so, and "..." after the closing quote (a field of a megabyte
// gives a line, not a megabyte of message).
inline constexpr std::size_t kQuotedBytes = 48;
inline constexpr std::size_t kShortenedBytes = 40;
std::string quoteArgument(std::string_view text);

// A message of a library's own, which may hold what the user typed, made
// safe to show: each byte that is not printable ASCII in the $'\ooo' form,
// and a message of more than kMessageBytes cut there, with "...".
inline constexpr std::size_t kMessageBytes = 160;
std::string escapedMessage(std::string_view message);

}  // namespace drill
