// 128-bit fixed-point numbers for the quick path of the correctly rounded
// functions: a value is a Wide read with a stated number of fraction bits
// (Q1.127: one whole bit, Q0.128: none).  Sums wrap modulo 2^128, so a
// signed quantity is held in two's complement where a formula needs it.
#pragma once

#include <bit>
#include <cstdint>

#include "drillcalc/soft_extended.h"

namespace drill::rounded {

struct Wide {
    std::uint64_t high;
    std::uint64_t low;
};

// The exact 128-bit product.  Every compiler gets the portable form of
// soft_extended.h; where the compiler has a 128-bit integer its single
// multiplication gives the same bits faster.
inline WideProduct multiply64(std::uint64_t a, std::uint64_t b) noexcept {
#if defined(__SIZEOF_INT128__)
    const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
    return multiplyWide(a, b);
#endif
}

inline Wide add(Wide a, Wide b) noexcept {
    const std::uint64_t low = a.low + b.low;
    return {a.high + b.high + (low < a.low ? 1U : 0U), low};
}

inline Wide subtract(Wide a, Wide b) noexcept { return {a.high - b.high - (a.low < b.low ? 1U : 0U), a.low - b.low}; }

inline bool less(Wide a, Wide b) noexcept { return a.high != b.high ? a.high < b.high : a.low < b.low; }

// floor(a × b / 2^128), less than the exact quotient by under 3 units of
// the last place: the product of the low halves and the low halves of the
// cross products are left out.
inline Wide multiplyHigh(Wide a, Wide b) noexcept {
    const WideProduct hh = multiply64(a.high, b.high);
    const WideProduct hl = multiply64(a.high, b.low);
    const WideProduct lh = multiply64(a.low, b.high);
    Wide r{hh.high, hh.low};
    r = add(r, Wide{0, hl.high});
    r = add(r, Wide{0, lh.high});
    return r;
}

inline Wide shiftLeft(Wide a, int count) noexcept {
    if (count == 0) return a;
    if (count >= 128) return {0, 0};
    if (count >= 64) return {a.low << (count - 64), 0};
    return {(a.high << count) | (a.low >> (64 - count)), a.low << count};
}

inline Wide shiftRight(Wide a, int count) noexcept {
    if (count == 0) return a;
    if (count >= 128) return {0, 0};
    if (count >= 64) return {0, a.high >> (count - 64)};
    return {a.high >> count, (a.low >> count) | (a.high << (64 - count))};
}

inline int leadingZeros(Wide a) noexcept {
    return a.high != 0 ? std::countl_zero(a.high) : 64 + std::countl_zero(a.low);
}

}  // namespace drill::rounded
