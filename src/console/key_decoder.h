// Turns a byte stream into keys.
//
// CR and LF are each Enter, but an LF right after the CR that ended the
// previous line is skipped, so CR LF is one Enter.  ESC followed by "[" or
// "O" starts an escape sequence (parameter bytes 0x30–0x3F, intermediate
// bytes 0x20–0x2F, one final byte 0x40–0x7E); the final "D" is the left
// arrow and every other sequence is dropped.  A sequence cut short by a byte
// outside 0x20–0x7E is dropped and that byte counts on its own.  ESC
// followed by anything else, by nothing within the escape timeout, or by the
// end of input is the Esc key.  `eraseChar` is the terminal's own erase
// character (usually 127), which counts as Backspace besides code 8.
#pragma once

#include "console/byte_source.h"
#include "console/keys.h"

namespace drill {

class KeyDecoder : public KeySource {
public:
    static constexpr int kEscapeTimeoutMs = 50;

    explicit KeyDecoder(ByteSource& bytes, int eraseChar = -1) : bytes_(bytes), eraseChar_(eraseChar) {}
    Key nextKey() override;
    bool ready() const override { return pushedBack_ != kNone || bytes_.ready(); }

private:
    int read();
    int readWithin(int ms);
    Key afterEscape();
    Key escapeSequence();
    Key keyForByte(int byte);

    ByteSource& bytes_;
    int eraseChar_;
    int pushedBack_ = kNone;
    bool skipLineFeed_ = false;
    static constexpr int kNone = -4;  // none of the ByteSource values
};

}  // namespace drill
