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

namespace drill {

// The 128-bit product of two 64-bit numbers, from four 32-bit products, so
// that no compiler extension is needed.
struct WideProduct {
    std::uint64_t high;
    std::uint64_t low;
};

constexpr WideProduct multiplyWide(std::uint64_t a, std::uint64_t b) noexcept {
    const std::uint64_t aLow = a & 0xFFFFFFFFU;
    const std::uint64_t aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xFFFFFFFFU;
    const std::uint64_t bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t highHigh = aHigh * bHigh;
    // The middle column: never more than 2^64 - 1 (three 32-bit parts).
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & 0xFFFFFFFFU) + (highLow & 0xFFFFFFFFU);
    return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32), (middle << 32) | (lowLow & 0xFFFFFFFFU)};
}

class SoftExtended {
public:
    static constexpr int kBias = 16383;
    static constexpr int kMaxExponent = 0x7FFF;  // infinities and values that are not numbers
    static constexpr std::uint64_t kIntegerBit = 0x8000000000000000U;
    static constexpr std::uint64_t kQuietBit = 0x4000000000000000U;

    constexpr SoftExtended() noexcept = default;
    // Whole numbers and binary64 and binary32 values convert exactly.
    constexpr SoftExtended(int whole) noexcept;          // NOLINT(google-explicit-constructor)
    constexpr SoftExtended(double value) noexcept;       // NOLINT(google-explicit-constructor)
    constexpr explicit SoftExtended(float value) noexcept : SoftExtended(static_cast<double>(value)) {}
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
    static constexpr SoftExtended indefinite() noexcept { return fromFields(true, kMaxExponent, kIntegerBit | kQuietBit); }
    static constexpr SoftExtended largestFinite() noexcept { return fromFields(false, kMaxExponent - 1, ~std::uint64_t{0}); }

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

    friend SoftExtended operator+(SoftExtended a, SoftExtended b) noexcept { return add(a, b, false); }
    friend SoftExtended operator-(SoftExtended a, SoftExtended b) noexcept { return add(a, b, true); }
    friend SoftExtended operator*(SoftExtended a, SoftExtended b) noexcept;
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
    float toFloat() const noexcept;
    double toDouble() const noexcept;
    // The nearest whole number, ties to even, as an extended value and as an
    // integer (for a value known to fit).
    SoftExtended nearestWhole() const noexcept;
    std::int64_t toWhole() const noexcept;
    // The exact remainder of x / y with the sign of x (fmod).
    friend SoftExtended remainder(SoftExtended x, SoftExtended y) noexcept;

private:
    // -1, 0, 1 for less, equal, greater; 2 when unordered.
    static constexpr int order(SoftExtended a, SoftExtended b) noexcept;
    static SoftExtended add(SoftExtended a, SoftExtended b, bool subtract) noexcept;

    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

constexpr SoftExtended::SoftExtended(int whole) noexcept {
    if (whole == 0) return;
    const bool neg = whole < 0;
    const std::uint64_t magnitude = neg ? 0U - static_cast<std::uint64_t>(static_cast<std::int64_t>(whole))
                                        : static_cast<std::uint64_t>(whole);
    *this = fromWhole(magnitude);
    if (neg) signExponent_ |= 0x8000U;
}

constexpr SoftExtended SoftExtended::fromWhole(std::uint64_t whole) noexcept {
    if (whole == 0) return SoftExtended();
    const int shift = std::countl_zero(whole);
    return fromFields(false, kBias + 63 - shift, whole << shift);
}

constexpr SoftExtended::SoftExtended(double value) noexcept {
    const auto bits = std::bit_cast<std::uint64_t>(value);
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
