// An approximation of a function's result and the rounding it decides, if
// it decides one: shared by the quick and the exact evaluation.
#pragma once

#include <bit>
#include <cmath>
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

// The reduction of a sine or cosine argument r, |r| < 8, to rr = |r| - k pi/2.
// k is the multiple of pi/2 nearest |r| by a binary64 estimate: any k that
// leaves rr within about pi/4 will do, and the quick and the exact
// evaluation take the same one.
inline std::uint32_t nearestHalfPiMultiple(const Unpacked& r) noexcept {
    const double estimate = static_cast<double>(r.significand >> 11) * std::ldexp(1.0, r.exponent - 52);
    return static_cast<std::uint32_t>(std::lround(estimate * 0.63661977236758134));
}

// sin r or cos r is ± sin|rr| or ± cos|rr|: which of the two, by the
// quadrant k mod 4 ...
inline bool sineOfReduced(bool wantSine, unsigned quadrant) noexcept { return wantSine == (quadrant % 2 == 0); }

// ... and its sign, from the signs of rr and of r.
inline bool resultNegative(bool wantSine, unsigned quadrant, bool reducedNegative, bool argumentNegative) noexcept {
    if (wantSine) {
        // sin: q = 0: sin rr; 1: cos rr; 2: -sin rr; 3: -cos rr; and sin is odd.
        return ((sineOfReduced(wantSine, quadrant) && reducedNegative) != (quadrant >= 2)) != argumentNegative;
    }
    // cos: q = 0: cos rr; 1: -sin rr; 2: -cos rr; 3: sin rr.
    if (quadrant == 1) return !reducedNegative;
    if (quadrant == 2) return true;
    if (quadrant == 3) return reducedNegative;
    return false;
}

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
    if (x == 0) return a;  // no bit known: undecided
    const int zeros = countlZero(x);
    a.negative = negative;
    a.mantissa = x << zeros;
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
    const std::uint64_t rest = a.mantissa.low();
    const std::uint64_t distance = rest >= kHalf ? rest - kHalf : kHalf - rest;
    if (distance <= a.error) return std::nullopt;
    std::uint64_t significand = a.mantissa.high();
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
