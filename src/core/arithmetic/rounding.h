// An approximation of a function's result and the rounding it decides, if
// it decides one: shared by the quick and the exact evaluation.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>

#include "arithmetic/wide_fixed.h"
#include "drillcalc/extended_format.h"

namespace drill::rounded {

// A finite value that is not zero: significand × 2^(exponent - 63), the
// significand's integer bit set (a denormal's significand shifted up).
struct Unpacked {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

inline Unpacked unpack(ExtendedFields f) noexcept {
    const int exponent = (f.biasedExponent == 0 ? 1 : f.biasedExponent) - 16383;
    const int shift = std::countl_zero(f.significand);
    return {f.negative, exponent - shift, f.significand << shift};
}

constexpr std::uint64_t kHalf = 0x8000000000000000U;

// ±mantissa × 2^(exponent - 127), the mantissa's top bit set, within
// `error` units of its last bit of the exact value.
struct Approximation {
    bool negative = false;
    int exponent = 0;
    Wide mantissa{0, 0};
    std::uint64_t error = ~std::uint64_t{0};
};

// A fixed-point magnitude x / 2^fractionBits within errorUnits of its last
// bit, normalised.  The error grows with every bit the value lies below
// the top of its 128 bits.
inline Approximation normalised(bool negative, Wide x, int fractionBits, std::uint64_t errorUnits) noexcept {
    Approximation a;
    if (x.high == 0 && x.low == 0) return a;  // no bit known: undecided
    const int zeros = leadingZeros(x);
    a.negative = negative;
    a.mantissa = shiftLeft(x, zeros);
    a.exponent = 127 - zeros - fractionBits;
    if (zeros < 60 && errorUnits < (std::uint64_t{1} << (62 - zeros))) a.error = errorUnits << zeros;
    return a;
}

// The extended value nearest the exact result, when the approximation
// leaves no doubt: the exact result cannot be the halfway point between two
// extended values (it is irrational), so only an approximation within its
// error of that point is in doubt.  Every result here is a normal number.
inline std::optional<ExtendedFields> decide(const Approximation& a) noexcept {
    if (a.error >= (std::uint64_t{1} << 62)) return std::nullopt;
    const std::uint64_t rest = a.mantissa.low;
    const std::uint64_t distance = rest >= kHalf ? rest - kHalf : kHalf - rest;
    if (distance <= a.error) return std::nullopt;
    std::uint64_t significand = a.mantissa.high;
    int exponent = a.exponent;
    if (rest > kHalf) {
        ++significand;
        if (significand == 0) {
            significand = kHalf;
            ++exponent;
        }
    }
    return ExtendedFields{a.negative, exponent + 16383, significand};
}

}  // namespace drill::rounded
