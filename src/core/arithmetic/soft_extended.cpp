#include "drillcalc/soft_extended.h"

#include "drillcalc/bit_pattern.h"
#include "drillcalc/uint128.h"

#include <bit>
#include <cstdint>

namespace drill {

namespace {

constexpr std::uint64_t kHalf = 0x8000000000000000U;

// A finite value that is not zero, with its significand shifted until the
// integer bit is set; a denormal's exponent then goes below 1.
struct Unpacked {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

Unpacked unpack(SoftExtended x) noexcept {
    int exponent = x.biasedExponent();
    std::uint64_t significand = x.significand();
    // A denormal has the exponent of the smallest normal value.
    if (exponent == 0) exponent = 1;
    const int shift = std::countl_zero(significand);
    return {x.negative(), exponent - shift, significand << shift};
}

// The 128-bit value high:low shifted right by `count`, the bits shifted out
// gathered in the lowest bit (the sticky bit that tells a rounding "above
// the halfway point" from "exactly on it").
void shiftRightSticky(std::uint64_t& high, std::uint64_t& low, int count) noexcept {
    if (count <= 0) return;
    const UInt128 value{high, low};
    const UInt128 kept = count >= 128 ? UInt128{} : value >> count;
    const bool lost = count >= 128 ? value != 0 : (kept << count) != value;
    high = kept.high();
    low = kept.low() | (lost ? 1U : 0U);
}

// The value (significand + rest / 2^64) × 2^(exponent - bias - 63), the
// significand's integer bit set, rounded once to the format: to nearest, ties
// to even, at the precision of a denormal where it falls below the normal
// range, and an infinity beyond it.
SoftExtended roundAndPack(bool negative, int exponent, std::uint64_t significand, std::uint64_t rest) noexcept {
    if (exponent < 1) {
        shiftRightSticky(significand, rest, 1 - exponent);
        exponent = 0;
    }
    SoftExtended::roundUpIfAbove(significand, exponent, rest);
    // A denormal that rounded up to the smallest normal value.
    if (exponent == 0 && (significand & kHalf) != 0) exponent = 1;
    if (exponent >= SoftExtended::kMaxExponent) return SoftExtended::infinity(negative);
    return SoftExtended::fromFields(negative, exponent, significand);
}

// What an operation with a value that is not a number gives: that value made
// quiet; of two, a quiet one before a signalling one, and of two alike the
// one with the larger significand (the positive one when they are equal).
SoftExtended propagateNaN(SoftExtended a, SoftExtended b) noexcept {
    auto quiet = [](SoftExtended x) {
        return SoftExtended::fromFields(x.negative(), x.biasedExponent(), x.significand() | SoftExtended::kQuietBit);
    };
    if (a.isNaN() && b.isNaN()) {
        const bool quietA = (a.significand() & SoftExtended::kQuietBit) != 0;
        const bool quietB = (b.significand() & SoftExtended::kQuietBit) != 0;
        if (quietA != quietB) return quietA ? a : b;
        if (a.significand() != b.significand()) return quiet(a.significand() > b.significand() ? a : b);
        return quiet(a.negative() ? b : a);
    }
    return quiet(a.isNaN() ? a : b);
}

}  // namespace

SoftExtended SoftExtended::add(SoftExtended a, SoftExtended b, bool subtract) noexcept {
    // A value that is not a number passes on with its own sign.
    if (a.isNaN() || b.isNaN()) return propagateNaN(a, b);
    if (subtract) b = -b;
    if (a.isInfinite() || b.isInfinite()) {
        if (a.isInfinite() && b.isInfinite() && a.negative() != b.negative()) return indefinite();
        return a.isInfinite() ? a : b;
    }
    if (a.isZero() || b.isZero()) {
        // x + 0 is x; the sum of two zeros is -0 only when both are.
        if (!a.isZero()) return a;
        if (!b.isZero()) return b;
        return fromFields(a.negative() && b.negative(), 0, 0);
    }
    Unpacked x = unpack(a);
    Unpacked y = unpack(b);
    if (y.exponent > x.exponent || (y.exponent == x.exponent && y.significand > x.significand)) {
        const Unpacked t = x;
        x = y;
        y = t;
    }
    std::uint64_t high = y.significand;
    std::uint64_t low = 0;
    shiftRightSticky(high, low, x.exponent - y.exponent > 130 ? 130 : x.exponent - y.exponent);
    int exponent = x.exponent;
    if (x.negative == y.negative) {
        // The sum of the significands, with the carry out of the top.
        const std::uint64_t sumLow = low;
        std::uint64_t sumHigh = x.significand + high;
        if (sumHigh < x.significand) {
            std::uint64_t shiftedLow = sumLow;
            shiftRightSticky(sumHigh, shiftedLow, 1);
            sumHigh |= kHalf;
            return roundAndPack(x.negative, exponent + 1, sumHigh, shiftedLow);
        }
        return roundAndPack(x.negative, exponent, sumHigh, sumLow);
    }
    // The difference of the magnitudes, the larger first.
    const UInt128 difference = UInt128{x.significand, 0} - UInt128{high, low};
    if (difference == 0) return SoftExtended();  // x - x is +0
    const int shift = countlZero(difference);
    const UInt128 normalised = difference << shift;
    return roundAndPack(x.negative, exponent - shift, normalised.high(), normalised.low());
}

SoftExtended SoftExtended::multiply(SoftExtended a, SoftExtended b) noexcept {
    const bool negative = a.negative() != b.negative();
    if (a.isNaN() || b.isNaN()) return propagateNaN(a, b);
    if (a.isInfinite() || b.isInfinite()) {
        if (a.isZero() || b.isZero()) return SoftExtended::indefinite();
        return SoftExtended::infinity(negative);
    }
    if (a.isZero() || b.isZero()) return SoftExtended::fromFields(negative, 0, 0);
    const Unpacked x = unpack(a);
    const Unpacked y = unpack(b);
    const UInt128 p = UInt128::product(x.significand, y.significand);
    if ((p.high() & kHalf) != 0) {
        return roundAndPack(negative, x.exponent + y.exponent - SoftExtended::kBias + 1, p.high(), p.low());
    }
    return roundAndPack(
        negative, x.exponent + y.exponent - SoftExtended::kBias, (p.high() << 1) | (p.low() >> 63), p.low() << 1);
}

SoftExtended operator/(SoftExtended a, SoftExtended b) noexcept {
    const bool negative = a.negative() != b.negative();
    if (a.isNaN() || b.isNaN()) return propagateNaN(a, b);
    if (a.isInfinite()) {
        if (b.isInfinite()) return SoftExtended::indefinite();
        return SoftExtended::infinity(negative);
    }
    if (b.isInfinite()) return SoftExtended::fromFields(negative, 0, 0);
    if (b.isZero()) {
        if (a.isZero()) return SoftExtended::indefinite();
        return SoftExtended::infinity(negative);
    }
    if (a.isZero()) return SoftExtended::fromFields(negative, 0, 0);
    const Unpacked x = unpack(a);
    const Unpacked y = unpack(b);
    // A quotient of 1 or more takes the dividend's significand halved, so
    // that the 64 quotient bits start with the integer bit either way.
    const bool atLeastOne = x.significand >= y.significand;
    const std::uint64_t high = atLeastOne ? x.significand >> 1 : x.significand;
    const std::uint64_t low = atLeastOne ? x.significand << 63 : 0U;
    const WideDivision division = divideWithRemainder(UInt128{high, low}, y.significand);
    const std::uint64_t quotient = division.quotient.low();
    const std::uint64_t rem = division.remainder.low();
    // The remainder against half the divisor: the rounding bit and whether
    // anything lies beyond it.
    std::uint64_t rest = 0;
    if (rem != 0) {
        const std::uint64_t other = y.significand - rem;  // rem > other: past the halfway point
        rest = rem > other ? kHalf | 1U : (rem == other ? kHalf : 1U);
    }
    const int exponent = x.exponent - y.exponent + SoftExtended::kBias - (atLeastOne ? 0 : 1);
    return roundAndPack(negative, exponent, quotient, rest);
}

namespace {

// The significand rounded to `bits` bits at the exponent range of a binary
// format (bias `bias`, exponent field of `exponentBits`), returned as that
// format's bit pattern.
std::uint64_t roundToBinary(SoftExtended x, int bits, int bias, int exponentBits) noexcept {
    const int fractionBits = bits - 1;
    const std::uint64_t signBit = x.negative() ? std::uint64_t{1} << (fractionBits + exponentBits) : 0U;
    const int maxExponent = (1 << exponentBits) - 1;
    const auto infinityBits = static_cast<std::uint64_t>(maxExponent) << fractionBits;
    if (x.isNaN()) {
        // Quiet, the payload's leading bits kept.
        const std::uint64_t payload = (x.significand() << 1) >> (64 - fractionBits);
        return signBit | infinityBits | payload | (std::uint64_t{1} << (fractionBits - 1));
    }
    if (x.isInfinite()) return signBit | infinityBits;
    if (x.isZero()) return signBit;
    const Unpacked u = unpack(x);
    int exponent = u.exponent - SoftExtended::kBias + bias;
    if (exponent >= maxExponent) return signBit | infinityBits;
    // The kept bits at the top of `high`, the rest below.
    std::uint64_t high = u.significand;
    std::uint64_t low = 0;
    int drop = 64 - bits;
    if (exponent < 1) {
        drop += 1 - exponent;
        exponent = 0;
    }
    shiftRightSticky(high, low, drop > 130 ? 130 : drop);
    high += SoftExtended::roundingIncrement(high, low);
    // The integer bit, where present, carries into the exponent field: a
    // denormal that rounds up to the normal range gets exponent 1, a carry
    // out of the top the next exponent.
    std::uint64_t result = (exponent == 0 ? 0U : static_cast<std::uint64_t>(exponent - 1) << fractionBits) + high;
    if ((result >> fractionBits) >= static_cast<std::uint64_t>(maxExponent)) return signBit | infinityBits;
    return signBit | result;
}

}  // namespace

float SoftExtended::roundedToFloat() const noexcept {
    return bitPattern<float>(static_cast<std::uint32_t>(roundToBinary(*this, 24, 127, 8)));
}

double SoftExtended::toDouble() const noexcept { return bitPattern<double>(roundToBinary(*this, 53, 1023, 11)); }

SoftExtended SoftExtended::nearestWhole() const noexcept {
    if (isNaN()) return propagateNaN(*this, *this);
    if (isInfinite() || isZero()) return *this;
    const int exponent = biasedExponent() - kBias;  // of the integer bit
    if (exponent >= 63) return *this;               // whole already
    if (exponent < -1) return fromFields(negative(), 0, 0);
    // The fraction bits below the units bit: round them away.
    const Unpacked u = unpack(*this);
    std::uint64_t high = u.significand;
    std::uint64_t low = 0;
    shiftRightSticky(high, low, 63 - exponent);
    high += roundingIncrement(high, low);
    SoftExtended r = fromWhole(high);
    return negative() ? fromFields(true, r.biasedExponent(), r.significand()) : r;
}

std::int64_t SoftExtended::toWhole() const noexcept {
    const SoftExtended r = nearestWhole();
    if (r.isZero()) return 0;
    const auto magnitude = static_cast<std::int64_t>(r.significand() >> (63 - (r.biasedExponent() - kBias)));
    return r.negative() ? -magnitude : magnitude;
}

SoftExtended remainder(SoftExtended x, SoftExtended y) noexcept {
    if (x.isNaN() || y.isNaN()) return propagateNaN(x, y);
    if (x.isInfinite() || y.isZero()) return SoftExtended::indefinite();
    if (x.isZero() || y.isInfinite()) return x;
    const Unpacked a = unpack(x);
    const Unpacked b = unpack(y);
    if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) return x;
    // Long division of the significands, one quotient bit per exponent step;
    // only the remainder is kept, and it is exact.
    std::uint64_t r = a.significand;
    for (int e = a.exponent; e > b.exponent; --e) {
        if (r >= b.significand) r -= b.significand;
        const bool carry = (r & kHalf) != 0;
        r <<= 1;
        if (carry) r -= b.significand;  // 2r - b < b: the wrapped difference is right
    }
    if (r >= b.significand) r -= b.significand;
    if (r == 0) return SoftExtended::fromFields(x.negative(), 0, 0);
    const int shift = std::countl_zero(r);
    return roundAndPack(x.negative(), b.exponent - shift, r << shift, 0);
}

}  // namespace drill
