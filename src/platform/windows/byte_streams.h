// The console's bytes on Windows handles that are pipes or files: what the
// engineer pipes in, what the program writes to a pipe or a file; and the
// system's own text for them and for the files: an error code's words, and
// UTF-16 for the calls that take it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "byte_source.h"
#include "io_error.h"
#include "system_sink.h"

namespace drill {

// What a failed call's error code means, in the words the POSIX build uses
// for the same failures ("No space left on device", "Broken pipe", ...),
// the system's own text otherwise.
std::string windowsErrorText(DWORD error);

// UTF-16, the text of the system's calls (file names, the console window's
// screen), from the UTF-8 the program keeps its text in.  A sequence that is
// no UTF-8 becomes U+FFFD, as the system converts it.
std::wstring wide(std::string_view utf8);

// Bytes read from a pipe or a file.  The end of the file, or a pipe whose
// writer has closed it, is the end of input, and from then on every byte is
// kEnd; a read that fails otherwise throws IoError.  A pipe or a file has
// every byte at hand, so nothing times out.
class HandleByteSource : public ByteSource {
public:
    explicit HandleByteSource(HANDLE handle) : handle_(handle) {}
    int next() override;
    bool ready() const override { return pos_ < len_; }

private:
    HANDLE handle_;
    bool ended_ = false;
    unsigned char buffer_[1 << 16];
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
};

// All of `bytes` written to a pipe or a file; a failed write (a full disk,
// a closed handle, a pipe whose reader has gone) throws IoError.
void writeAllTo(HANDLE handle, std::string_view bytes);

// Bytes written to a pipe or a file, each piece at once.  A failed write
// throws IoError, and the output is dropped from then on (SystemSink).
class HandleSink : public SystemSink {
public:
    explicit HandleSink(HANDLE handle) : handle_(handle) {}

protected:
    void writeAll(std::string_view bytes) override { writeAllTo(handle_, bytes); }

private:
    HANDLE handle_;
};

}  // namespace drill
