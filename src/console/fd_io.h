// The console's bytes on POSIX file descriptors: what the engineer types
// arrives on standard input, what the program writes leaves on standard
// output.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/byte_sink.h"
#include "console/byte_source.h"

namespace drill {

// Bytes read from a file descriptor.  A read that returns nothing (the end
// of a pipe or file, a terminal that hung up) or fails is the end of input,
// and from then on every byte is kEnd: nothing is read again.
//
// Only a terminal has a clock: with `timeouts` set, nextWithin waits at most
// the given time for the next byte (a lone Esc is an ESC that nothing
// follows quickly).  Without it nextWithin waits as next does, since the
// bytes of a pipe or file all count, however slowly they come.
class FdByteSource : public ByteSource {
public:
    explicit FdByteSource(int fd, bool timeouts);
    int next() override;
    int nextWithin(int ms) override;
    bool ready() const override { return pos_ < len_; }

private:
    // Waits until the descriptor has something to read (or hung up), at
    // most `ms` milliseconds (-1: no limit).  False on timeout.
    bool waitReadable(int ms) const;

    int fd_;
    bool timeouts_;
    bool ended_ = false;
    // A pipe's whole content at hand (its usual capacity) in one read.
    unsigned char buffer_[1 << 16];
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
};

// Bytes written to a file descriptor, each piece in one write call (the
// console collects its output first).  A failed write (a closed pipe, a
// hung-up terminal) drops the output from then on: the program goes on to
// its end without writing.  SIGPIPE must be ignored for a closed pipe to
// show as a failed write rather than end the process.
class FdSink : public ByteSink {
public:
    explicit FdSink(int fd) : fd_(fd) {}

    void write(std::string_view bytes) override;

private:
    int fd_;
    bool broken_ = false;
};

}  // namespace drill
