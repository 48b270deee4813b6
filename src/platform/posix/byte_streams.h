// The console's bytes on POSIX file descriptors: what the engineer types
// arrives on standard input, what the program writes leaves on standard
// output.
#pragma once

#include <cstddef>
#include <string_view>

#include "byte_source.h"
#include "io_error.h"
#include "system_sink.h"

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

// All of `bytes` written to `fd`, through partial writes and interrupted
// ones; a failed write (a full disk, a closed descriptor, a hung-up
// terminal) throws IoError.  A write that puts no byte at all and says no
// error fails with `nothingWritten` as its errno (0: no reason known).
void writeAllTo(int fd, std::string_view bytes, int nothingWritten);

// Bytes written to a file descriptor, each piece in one write call (the
// console collects its output first).  A failed write throws IoError, and
// the output is dropped from then on (SystemSink).  A pipe whose reader has
// gone raises SIGPIPE, which ends the program as it ends any filter; only
// when SIGPIPE is ignored does the write fail with EPIPE.
class FdSink : public SystemSink {
public:
    explicit FdSink(int fd) : fd_(fd) {}

protected:
    void writeAll(std::string_view bytes) override { writeAllTo(fd_, bytes, 0); }

private:
    int fd_;
};

}  // namespace drill
