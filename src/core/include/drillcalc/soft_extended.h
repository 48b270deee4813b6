// The extended format in software: a 64-bit significand with an explicit
// integer bit and a 15-bit exponent (bias 16383), the layout and the
// behaviour of the x87 double-extended format, in standard C++ alone.
//
// Every operation rounds to nearest, ties to even, once, as the hardware
// does with all its exceptions masked: a result beyond the range is an
// infinity, one below the normal range is a denormal (rounded once, at its
// own precision) or a signed zero, an invalid operation gives the negative
// quiet "indefinite" value, and a value that is not a number passes through
// as the hardware passes it.  The faults of the arithmetic model are raised
// by Ext from these results, so that the same tests find the same faults
// with either format.
//
// Built where long double is not the x87 format (aarch64, WebAssembly, MSVC),
// or on x86 with -DDRILLCALC_SOFT_EXTENDED=ON to compare the two.
#pragma once

#include <bit>
#include <cstdint>

#include "drillcalc/bit_pattern.h"
#include "drillcalc/uint128.h"

// The operations of every formula are small enough to inline; GCC and Clang
// are told to, where their heuristics would call them.
#if defined(__GNUC__)
#define DRILLCALC_SOFT_INLINE [[gnu::always_inline]] inline
#else
#define DRILLCALC_SOFT_INLINE inline
#endif

namespace drill {

class SoftExtended {
public:
    static constexpr int kBias = 16383;
    static constexpr int kMaxExponent = 0x7FFF;  // infinities and values that are not numbers
    static constexpr std::uint64_t kIntegerBit = 0x8000000000000000U;
    static constexpr std::uint64_t kQuietBit = 0x4000000000000000U;

    constexpr SoftExtended() noexcept = default;
    // Whole numbers and binary64 and binary32 values convert exactly.
    constexpr SoftExtended(int whole) noexcept;                           // NOLINT(google-explicit-constructor)
    DRILLCALC_SOFT_INLINE constexpr SoftExtended(double value) noexcept;  // NOLINT(google-explicit-constructor)
    DRILLCALC_SOFT_INLINE constexpr explicit SoftExtended(float value) noexcept;
    static constexpr SoftExtended fromWhole(std::uint64_t whole) noexcept;
    // The value with these fields, as the format lays them out.
    static constexpr SoftExtended fromFields(bool negative, int biasedExponent, std::uint64_t significand) noexcept {
        SoftExtended x;
        x.significand_ = significand;
        x.signExponent_ = static_cast<std::uint16_t>((negative ? 0x8000U : 0U) | static_cast<unsigned>(biasedExponent));
        return x;
    }
    static constexpr SoftExtended infinity(bool negative) noexcept {
        return fromFields(negative, kMaxExponent, kIntegerBit);
    }
    // The value an invalid operation gives.
    static constexpr SoftExtended indefinite() noexcept {
        return fromFields(true, kMaxExponent, kIntegerBit | kQuietBit);
    }
    static constexpr SoftExtended largestFinite() noexcept {
        return fromFields(false, kMaxExponent - 1, ~std::uint64_t{0});
    }

    constexpr bool negative() const noexcept { return (signExponent_ & 0x8000U) != 0; }
    constexpr int biasedExponent() const noexcept { return signExponent_ & 0x7FFF; }
    constexpr std::uint64_t significand() const noexcept { return significand_; }
    constexpr bool isNaN() const noexcept {
        return biasedExponent() == kMaxExponent && (significand_ & ~kIntegerBit) != 0;
    }
    constexpr bool isInfinite() const noexcept {
        return biasedExponent() == kMaxExponent && (significand_ & ~kIntegerBit) == 0;
    }
    constexpr bool isZero() const noexcept { return biasedExponent() == 0 && significand_ == 0; }

    constexpr SoftExtended operator-() const noexcept {
        SoftExtended r = *this;
        r.signExponent_ ^= 0x8000U;
        return r;
    }
    constexpr SoftExtended magnitude() const noexcept {
        SoftExtended r = *this;
        r.signExponent_ &= 0x7FFFU;
        return r;
    }

    // Sums and products of two normal numbers with a normal result, the
    // operations of every formula, are formed here; every other case (zeros,
    // denormals, infinities, values that are not numbers, results that
    // leave the normal range) by the out-of-line functions.
    DRILLCALC_SOFT_INLINE friend SoftExtended operator+(SoftExtended a, SoftExtended b) noexcept {
        return sum(a, b, false);
    }
    DRILLCALC_SOFT_INLINE friend SoftExtended operator-(SoftExtended a, SoftExtended b) noexcept {
        return sum(a, b, true);
    }
    DRILLCALC_SOFT_INLINE friend SoftExtended operator*(SoftExtended a, SoftExtended b) noexcept {
        if (bothNormal(a, b)) {
            const UInt128 p = UInt128::product(a.significand_, b.significand_);
            const bool top = (p.high() & kIntegerBit) != 0;
            std::uint64_t significand = top ? p.high() : (p.high() << 1) | (p.low() >> 63);
            const std::uint64_t rest = top ? p.low() : p.low() << 1;
            int exponent = a.biasedExponent() + b.biasedExponent() - kBias + (top ? 1 : 0);
            if (exponent >= 1 && exponent < kMaxExponent) {
                roundUpIfAbove(significand, exponent, rest);
                if (exponent < kMaxExponent) return fromFields(a.negative() != b.negative(), exponent, significand);
            }
        }
        return multiply(a, b);
    }
    friend SoftExtended operator/(SoftExtended a, SoftExtended b) noexcept;

    // IEEE comparisons: a value that is not a number is unordered, and the
    // two zeros are equal.
    friend constexpr bool operator==(SoftExtended a, SoftExtended b) noexcept { return order(a, b) == 0; }
    friend constexpr bool operator!=(SoftExtended a, SoftExtended b) noexcept { return order(a, b) != 0; }
    friend constexpr bool operator<(SoftExtended a, SoftExtended b) noexcept { return order(a, b) == -1; }
    friend constexpr bool operator<=(SoftExtended a, SoftExtended b) noexcept {
        const int o = order(a, b);
        return o == -1 || o == 0;
    }
    friend constexpr bool operator>(SoftExtended a, SoftExtended b) noexcept { return order(a, b) == 1; }
    friend constexpr bool operator>=(SoftExtended a, SoftExtended b) noexcept {
        const int o = order(a, b);
        return o == 1 || o == 0;
    }

    // Rounded to the nearest binary32 or binary64 value, ties to even.
    DRILLCALC_SOFT_INLINE float toFloat() const noexcept {
        // A result in the normal range of binary32, the store of every formula.
        int exponent = biasedExponent() - kBias + 127;
        if (exponent >= 1 && exponent < 254) {
            std::uint64_t kept = significand_ >> 40;
            const std::uint64_t rest = significand_ << 24;
            kept += roundingIncrement(kept, rest);
            // A carry out of the 24 bits lands in the exponent field.
            const auto bits = static_cast<std::uint32_t>((static_cast<std::uint64_t>(exponent - 1) << 23) + kept);
            return bitPattern<float>(bits | (negative() ? 0x80000000U : 0U));
        }
        return roundedToFloat();
    }
    double toDouble() const noexcept;
    // The nearest whole number, ties to even, as an extended value and as an
    // integer (for a value known to fit).
    SoftExtended nearestWhole() const noexcept;
    std::int64_t toWhole() const noexcept;
    // The exact remainder of x / y with the sign of x (fmod).
    friend SoftExtended remainder(SoftExtended x, SoftExtended y) noexcept;

    // The one rounding of every operation, inlined here and out of line
    // alike.  1 when kept + rest / 2^64 rounds up to nearest, ties to even:
    // above the halfway point, or on it with kept odd.  Without a branch:
    // which way a result rounds is a coin toss that no predictor learns.
    DRILLCALC_SOFT_INLINE static constexpr std::uint64_t roundingIncrement(std::uint64_t kept,
                                                                           std::uint64_t rest) noexcept {
        return (rest >> 63) & (static_cast<std::uint64_t>(rest != kIntegerBit) | kept) & 1U;
    }
    // Rounds significand + rest / 2^64 to nearest, ties to even; a carry out
    // of the top (it leaves the significand below the increment) moves the
    // value to the next binade.  A denormal's significand, its top bit
    // clear, never carries, and one rounded away to nothing stays 0.
    DRILLCALC_SOFT_INLINE static constexpr void roundUpIfAbove(std::uint64_t& significand, int& exponent,
                                                               std::uint64_t rest) noexcept {
        const std::uint64_t increment = roundingIncrement(significand, rest);
        significand += increment;
        if (significand < increment) [[unlikely]] {
            significand = kIntegerBit;
            ++exponent;
        }
    }

private:
    static constexpr bool bothNormal(SoftExtended a, SoftExtended b) noexcept {
        return static_cast<unsigned>(a.biasedExponent() - 1) < kMaxExponent - 1U &&
               static_cast<unsigned>(b.biasedExponent() - 1) < kMaxExponent - 1U;
    }
    DRILLCALC_SOFT_INLINE static SoftExtended sum(SoftExtended a, SoftExtended b, bool subtract) noexcept {
        if (bothNormal(a, b)) {
            bool negative = a.negative();
            bool otherNegative = b.negative() != subtract;
            std::uint64_t larger = a.significand_;
            std::uint64_t smaller = b.significand_;
            int exponent = a.biasedExponent();
            int distance = exponent - b.biasedExponent();
            if (distance < 0 || (distance == 0 && larger < smaller)) {
                larger = b.significand_;
                smaller = a.significand_;
                negative = otherNegative;
                otherNegative = a.negative();
                exponent = b.biasedExponent();
                distance = -distance;
            }
            if (distance < 64) {
                // The smaller significand aligned, exactly: 64 bits above
                // the larger one's last bit and 64 below.
                const std::uint64_t high = smaller >> distance;
                const std::uint64_t low = distance == 0 ? 0U : smaller << (64 - distance);
                if (negative == otherNegative) {
                    std::uint64_t total = larger + high;
                    std::uint64_t rest = low;
                    if (total < larger) {  // carried out of the top
                        rest = (low >> 1) | (total << 63) | (low & 1U);
                        total = (total >> 1) | kIntegerBit;
                        ++exponent;
                    }
                    roundUpIfAbove(total, exponent, rest);
                    if (exponent < kMaxExponent) return fromFields(negative, exponent, total);
                } else {
                    std::uint64_t restDifference = 0U - low;
                    std::uint64_t difference = larger - high - (low != 0 ? 1U : 0U);
                    if (difference != 0) {
                        const int shift = std::countl_zero(difference);
                        if (shift > 0) {
                            difference = (difference << shift) | (restDifference >> (64 - shift));
                            restDifference <<= shift;
                        }
                        exponent -= shift;
                        if (exponent >= 1) {
                            roundUpIfAbove(difference, exponent, restDifference);
                            return fromFields(negative, exponent, difference);
                        }
                    }
                }
            }
        }
        return add(a, b, subtract);
    }
    float roundedToFloat() const noexcept;
    static SoftExtended multiply(SoftExtended a, SoftExtended b) noexcept;

    // -1, 0, 1 for less, equal, greater; 2 when unordered.
    static constexpr int order(SoftExtended a, SoftExtended b) noexcept;
    static SoftExtended add(SoftExtended a, SoftExtended b, bool subtract) noexcept;

    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

constexpr SoftExtended::SoftExtended(int whole) noexcept {
    if (whole == 0) return;
    const bool neg = whole < 0;
    const std::uint64_t magnitude =
        neg ? 0U - static_cast<std::uint64_t>(static_cast<std::int64_t>(whole)) : static_cast<std::uint64_t>(whole);
    *this = fromWhole(magnitude);
    if (neg) signExponent_ |= 0x8000U;
}

constexpr SoftExtended SoftExtended::fromWhole(std::uint64_t whole) noexcept {
    if (whole == 0) return SoftExtended();
    const int shift = std::countl_zero(whole);
    return fromFields(false, kBias + 63 - shift, whole << shift);
}

constexpr SoftExtended::SoftExtended(double value) noexcept {
    const auto bits = bitPattern<std::uint64_t>(value);
    const bool neg = (bits >> 63) != 0;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FFU);
    const std::uint64_t fraction = bits & 0xFFFFFFFFFFFFFU;
    if (exponent == 0x7FF) {
        // An infinity, or a value that is not a number with its payload,
        // made quiet as loading it into the x87 unit makes it.
        *this = fromFields(neg, kMaxExponent, kIntegerBit | (fraction << 11) | (fraction != 0 ? kQuietBit : 0U));
    } else if (exponent == 0) {
        if (fraction != 0) {
            const int shift = std::countl_zero(fraction);
            *this = fromFields(neg, kBias - 1022 - (shift - 11), fraction << shift);
        } else if (neg) {
            *this = fromFields(true, 0, 0);
        }
    } else {
        *this = fromFields(neg, exponent - 1023 + kBias, kIntegerBit | (fraction << 11));
    }
}

constexpr SoftExtended::SoftExtended(float value) noexcept {
    const auto bits = bitPattern<std::uint32_t>(value);
    const bool neg = (bits >> 31) != 0;
    const int exponent = static_cast<int>((bits >> 23) & 0xFFU);
    const std::uint64_t fraction = bits & 0x7FFFFFU;
    if (exponent != 0 && exponent != 0xFF) {
        // A normal number, the stored value of every formula.
        *this = fromFields(neg, exponent - 127 + kBias, kIntegerBit | (fraction << 40));
    } else {
        *this = SoftExtended(static_cast<double>(value));
    }
}

constexpr int SoftExtended::order(SoftExtended a, SoftExtended b) noexcept {
    if (a.isNaN() || b.isNaN()) return 2;
    if (a.isZero() && b.isZero()) return 0;
    if (a.negative() != b.negative()) return a.negative() ? -1 : 1;
    // Same sign: the fields, exponent first, order the magnitudes.
    int magnitudeOrder = 0;
    if (a.biasedExponent() != b.biasedExponent()) {
        magnitudeOrder = a.biasedExponent() < b.biasedExponent() ? -1 : 1;
    } else if (a.significand_ != b.significand_) {
        magnitudeOrder = a.significand_ < b.significand_ ? -1 : 1;
    }
    return a.negative() ? -magnitudeOrder : magnitudeOrder;
}

}  // namespace drill
