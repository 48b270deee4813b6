// Whole decimal mantissas in 128 bits, as a range's points and a step's
// multiples are formed exactly before they are read as typed numbers.
#pragma once

#include <optional>
#include <string>

#include "drillcalc/uint128.h"

namespace drill::study {

// The mantissas are whole numbers in two's complement: sums, differences
// and products are the unsigned ones, and a sign is read from the top bit.
inline bool isNegative(UInt128 m) { return (m >> 127) != 0; }
inline UInt128 magnitude(UInt128 m) { return isNegative(m) ? UInt128{} - m : m; }

// Far inside the range of 127 bits (about 1.7e38): room for a sum of two.
inline constexpr UInt128 kLargestMantissa =
    UInt128{1'000'000'000'000'000'000ULL} * 1'000'000'000'000'000'000ULL;  // 10^36

// m × 10^k, or nothing when that leaves the mantissa's room.
std::optional<UInt128> scaled(UInt128 m, int k);

// The decimal digits of a magnitude.
std::string digitsOf(UInt128 v);

}  // namespace drill::study
