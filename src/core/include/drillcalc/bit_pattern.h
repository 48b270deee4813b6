// The bits of a value as another type of the same size: std::bit_cast, or
// where the standard library predates it (Emscripten 3.1.6) the compiler's
// own form of it, which the library's would call.
#pragma once

#include <bit>

namespace drill {

template <class To, class From>
constexpr To bitPattern(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

}  // namespace drill
