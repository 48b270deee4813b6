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
// character (usually 127), which counts as Backspace besides code 8.  A
// wait that a stop and continue broke off (ByteSource::kInterrupted) gives
// the Resumed key.
#pragma once

#include "byte_source.h"
#include "keys.h"

namespace drill {

class KeyDecoder : public KeySource {
public:
    // How long an ESC waits for the "[" or "O" of an escape sequence before
    // it counts as the Esc key.  Over a slow or busy connection (ssh) the
    // bytes of one key can arrive 80 ms apart and more, and a sequence cut
    // there would erase the line and type its rest in.  Other line editors
    // wait 100 ms (vim's ttimeoutlen) to 500 ms (readline's keyseq-timeout,
    // tmux's escape-time).  300 ms gives such a split key nearly four times
    // the gap it needs, and a lone Esc still erases the line before the
    // user has looked up from the key.
    static constexpr int kEscapeTimeoutMs = 300;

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
