// Raw input bytes for the key decoder.
#pragma once

namespace drill {

class ByteSource {
public:
    static constexpr int kEnd = -1;      // no more input, ever
    static constexpr int kTimeout = -2;  // nothing arrived in time
    // A signal broke off the wait: at a terminal, the program was stopped
    // and has been continued.  The next call waits again.
    static constexpr int kInterrupted = -3;

    virtual ~ByteSource() = default;
    // The next byte (0…255), kEnd or kInterrupted.
    virtual int next() = 0;
    // The next byte if one arrives within `ms` milliseconds, else kTimeout.
    // A source that has all its bytes at hand (a pipe, a file, a script)
    // never times out.
    virtual int nextWithin(int ms) {
        (void)ms;
        return next();
    }
    // Whether the next byte is already at hand, so that reading it will not
    // wait.
    virtual bool ready() const { return false; }
};

}  // namespace drill
