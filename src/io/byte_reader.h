// Bytes read a piece at a time, as they come: a file or a pipe read from
// its start to its end without ever being held whole.
#pragma once

#include <cstddef>

namespace drill {

class ByteReader {
public:
    virtual ~ByteReader() = default;
    // Up to `size` bytes into `buffer`; 0 only at the end.  A read that
    // fails throws (IoError from the system's readers).
    virtual std::size_t read(char* buffer, std::size_t size) = 0;
};

}  // namespace drill
