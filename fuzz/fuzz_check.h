// What the fuzz targets share: how a broken property is reported, and the
// erase character a terminal's Backspace key usually sends.
#pragma once

#include <cstdlib>

namespace drill::fuzzing {

// A property that must hold for every input: abort, so the fuzzer keeps the
// input that broke it.
inline void require(bool condition) {
    if (!condition) std::abort();
}

inline constexpr int kTerminalEraseChar = 127;

}  // namespace drill::fuzzing
