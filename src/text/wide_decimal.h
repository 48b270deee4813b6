// The 128-bit whole numbers in which the number texts are found exactly: the
// powers of ten they hold, and a float taken apart into its significand and
// power of two.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "drillcalc/bit_pattern.h"
#include "drillcalc/uint128.h"

namespace drill {

// 10^0 … 10^38, every power of ten below 2^128 (10^38 < 2^128 < 10^39).
constexpr int kMaxPowerOfTen = 38;
inline constexpr std::array<UInt128, kMaxPowerOfTen + 1> kPowersOfTen = [] {
    std::array<UInt128, kMaxPowerOfTen + 1> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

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
