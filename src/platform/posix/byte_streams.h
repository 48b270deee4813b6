// The console's bytes on POSIX file descriptors: what the engineer types
// arrives on standard input, what the program writes leaves on standard
// output.
#pragma once

#include <cstddef>
#include <string_view>

#include "byte_sink.h"
#include "byte_source.h"
#include "io_error.h"

namespace drill {

// Bytes read from a file descriptor.  A read that returns nothing (the end
// of a pipe or file, a terminal that hung up) is the end of input, and from
// then on every byte is kEnd: nothing is read again.  A read that fails
// (standard input a directory, or closed) throws IoError.
//
// Only a terminal has a clock: with `terminal` set, nextWithin waits at most
// the given time for the next byte (a lone Esc is an ESC that nothing
// follows quickly).  Without it nextWithin waits as next does, since the
// bytes of a pipe or file all count, however slowly they come.  At a
// terminal, the program's having been continued after a stop since the last
// wait (waitForKey) gives kInterrupted, so that the line being typed can be
// shown again; a read that a signal breaks off is simply repeated.
class FdByteSource : public ByteSource {
public:
    explicit FdByteSource(int fd, bool terminal);
    int next() override;
    int nextWithin(int ms) override;
    bool ready() const override { return pos_ < len_; }

private:
    // Waits until a descriptor that is not a terminal has something to read
    // (or hung up).
    void waitReadable() const;

    int fd_;
    bool terminal_;
    bool ended_ = false;
    // A pipe's whole content at hand (its usual capacity) in one read.
    unsigned char buffer_[1 << 16];
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
};

// Bytes written to a file descriptor, each piece in one write call (the
// console collects its output first).  A failed write (a full disk, a
// closed descriptor, a hung-up terminal) throws IoError; the output is
// dropped from then on, so that whatever writes while the error travels up
// (a destructor that flushes) neither writes nor throws again.  A pipe whose
// reader has gone raises SIGPIPE, which ends the program as it ends any
// filter; only when SIGPIPE is ignored does the write fail with EPIPE.
class FdSink : public ByteSink {
public:
    // A write that puts no byte at all and says no error fails with
    // `nothingWritten` as its errno (0: no reason known); on a file it can
    // only mean that the disk is full.
    explicit FdSink(int fd, int nothingWritten = 0) : fd_(fd), nothingWritten_(nothingWritten) {}

    void write(std::string_view bytes) override;
    // Whether a write has failed.
    bool broken() const { return broken_; }

private:
    int fd_;
    int nothingWritten_;
    bool broken_ = false;
};

}  // namespace drill
