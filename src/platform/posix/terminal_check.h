// Whether a descriptor is a terminal.  A WebAssembly build runs under node
// with pipes only, and its C library takes every standard stream for a
// terminal: there the answer is always no, so that it reads and writes as
// on any pipe (code page 866, no terminal modes).
#pragma once

#include <unistd.h>

namespace drill {

inline bool isTerminal(int fd) {
#if defined(__EMSCRIPTEN__)
    (void)fd;
    return false;
#else
    return ::isatty(fd) == 1;
#endif
}

}  // namespace drill
