// The 128-bit whole numbers in which the number texts are found exactly: the
// powers of ten they hold, their bit width, and a float taken apart into its
// significand and power of two.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "drillcalc/bit_pattern.h"

namespace drill {

using U128 = unsigned __int128;

// 10^0 … 10^38, every power of ten below 2^128 (10^38 < 2^128 < 10^39).
constexpr int kMaxPowerOfTen = 38;
inline constexpr std::array<U128, kMaxPowerOfTen + 1> kPowersOfTen = [] {
    std::array<U128, kMaxPowerOfTen + 1> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

// The number of bits of n without its leading zeros (0 for 0).
constexpr int bitWidth(U128 n) {
    const auto high = static_cast<std::uint64_t>(n >> 64);
    // std::bit_width gives an int, or in older libraries the argument's type.
    return high != 0 ? 64 + static_cast<int>(std::bit_width(high))
                     : static_cast<int>(std::bit_width(static_cast<std::uint64_t>(n)));
}

// The magnitude of a finite float as significand × 2^exponent: the stored
// fraction with its hidden bit (none for a denormal or zero), so that every
// float of one binade shares the exponent.
struct FloatParts {
    std::uint32_t significand;
    int exponent;
};

constexpr FloatParts floatParts(float x) {
    const auto bits = bitPattern<std::uint32_t>(x);
    const auto biased = static_cast<int>((bits >> 23) & 0xFFU);
    const std::uint32_t fraction = bits & 0x7FFFFFU;
    if (biased == 0) return {fraction, -149};
    return {fraction | 0x800000U, biased - 150};
}

}  // namespace drill
