// Comparing two terminal settings as a program that restores them must
// leave them: every flag, every control character and both speeds.
#pragma once

#include <termios.h>

namespace drill::testing {

inline bool sameSettings(const termios& a, const termios& b) {
    for (int i = 0; i < NCCS; ++i)
        if (a.c_cc[i] != b.c_cc[i]) return false;
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

}  // namespace drill::testing
