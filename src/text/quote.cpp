/*
 * Turns arbitrary bytes into printable ASCII for messages. Both public functions cut the input
 * first and then escape byte by byte through one shared helper, so a limit counts input bytes and
 * no escape is split.
 */
#include "quote.h"

namespace drill {

namespace {

bool isPrintableAscii(unsigned char c) { return c >= 32 && c <= 126; }

// The $'...' escape of a byte that is not printable ASCII.
void appendEscape(std::string& out, unsigned char c) {
    switch (c) {
    case '\a': out += "\\a"; return;
    case '\b': out += "\\b"; return;
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\v': out += "\\v"; return;
    case '\f': out += "\\f"; return;
    case '\r': out += "\\r"; return;
    default:
        // Three octal digits in every case, so a digit that follows cannot join the escape: byte
        // 27 gives \033.
        out += '\\';
        out += static_cast<char>('0' + (c >> 6));
        out += static_cast<char>('0' + ((c >> 3) & 7));
        out += static_cast<char>('0' + (c & 7));
    }
}

}  // namespace

std::string quoteArgument(std::string_view text) {
    const bool shortened = text.size() > kQuotedBytes;
    if (shortened) text = text.substr(0, kShortenedBytes);
    std::string out = "'";
    // Empty text skips the loop and still gets its closing quote, giving ''.
    bool quoted = true;  // inside '...'
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (isPrintableAscii(c)) {
            if (!quoted) out += '\'';
            quoted = true;
            // Closes, adds an escaped quote and reopens, so `quoted` stays true.
            if (c == '\'') out += "'\\''";
            else out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A run of bytes that are not printable goes into one $'...'.
        if (quoted) out += '\'';
        quoted = false;
        out += "$'";
        // Runs at least once, since text[i] has just failed the test; this is what advances `i`
        // here.
        for (; i < text.size() && !isPrintableAscii(static_cast<unsigned char>(text[i])); ++i)
            appendEscape(out, static_cast<unsigned char>(text[i]));
        out += '\'';
    }
    if (quoted) out += '\'';
    if (shortened) out += "...";
    return out;
}

std::string escapedMessage(std::string_view message) {
    const bool shortened = message.size() > kMessageBytes;
    if (shortened) message = message.substr(0, kMessageBytes);
    std::string out;
    for (const char ch : message) {
        const auto c = static_cast<unsigned char>(ch);
        if (isPrintableAscii(c)) {
            out += ch;
            continue;
        }
        // Each byte gets its own $'...', with no merging of runs; quotes and backslashes in the
        // message pass unchanged.
        out += "$'";
        appendEscape(out, c);
        out += '\'';
    }
    if (shortened) out += "...";
    return out;
}

}  // namespace drill
