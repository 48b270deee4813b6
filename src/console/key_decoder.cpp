/*
 * Decodes keys with one slot of pushback: afterEscape and escapeSequence put back what belongs to
 * the next key, and read and readWithin empty the slot before asking the byte source. nextKey
 * picks the path for each byte. skipLineFeed_ carries a CR over to the following call.
 */
#include "key_decoder.h"

namespace drill {

int KeyDecoder::read() {
    if (pushedBack_ != kNone) {
        const int b = pushedBack_;
        pushedBack_ = kNone;
        return b;
    }
    return bytes_.next();
}

int KeyDecoder::readWithin(int ms) {
    if (pushedBack_ != kNone) return read();
    return bytes_.nextWithin(ms);
}

Key KeyDecoder::nextKey() {
    for (;;) {
        const int b = read();
        if (b == ByteSource::kInterrupted) return Key::of(Key::Kind::Resumed);  // a CR LF still counts as one
        const bool skip = skipLineFeed_ && b == '\n';
        // Cleared on every byte, so CR LF LF gives two Enters, not one.
        skipLineFeed_ = false;
        if (skip) continue;
        if (b == ByteSource::kEnd) return Key::of(Key::Kind::EndOfInput);
        if (b == 27) return afterEscape();
        if (b == '\r') skipLineFeed_ = true;
        return keyForByte(b);
    }
}

Key KeyDecoder::keyForByte(int b) {
    if (b == '\r' || b == '\n') return Key::of(Key::Kind::Enter);
    if (b == 8 || b == eraseChar_) return Key::of(Key::Kind::Backspace);
    if (b >= 32 && b <= 126) return Key::character(static_cast<char>(b));
    return Key::of(Key::Kind::Ignored);
}

Key KeyDecoder::afterEscape() {
    const int b = readWithin(kEscapeTimeoutMs);
    if (b == '[' || b == 'O') return escapeSequence();
    // An interruption is kept too, so the next call still reports Resumed after this Escape.
    if (b >= 0 || b == ByteSource::kInterrupted) pushedBack_ = b;
    return Key::of(Key::Kind::Escape);
}

Key KeyDecoder::escapeSequence() {
    for (;;) {
        const int b = read();
        if (b == ByteSource::kEnd) return Key::of(Key::Kind::EndOfInput);
        if (b < 0x20 || b > 0x7E) {
            // Cut short: the sequence is dropped, the byte (or the
            // interruption) counts on its own.
            pushedBack_ = b;
            return Key::of(Key::Kind::Ignored);
        }
        // In ESC [ 1 ; 5 D the bytes 1, ; and 5 loop on and D ends it as LeftArrow.
        if (b >= 0x40) return Key::of(b == 'D' ? Key::Kind::LeftArrow : Key::Kind::Ignored);
        // 0x20–0x3F: parameter and intermediate bytes continue the sequence.
    }
}

}  // namespace drill
