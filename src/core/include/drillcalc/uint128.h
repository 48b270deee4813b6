// Unsigned 128-bit whole numbers, wrapping modulo 2^128 as the built-in
// unsigned types do: the exact products of the software extended format and
// of the correctly rounded functions, the scaled bounds of the number texts,
// the exact decimal points of a study's ranges.
//
// Held as two 64-bit halves.  The 64 × 64-bit product, quotients and shifts
// are the compiler's own 128-bit operations where it has them (GCC and Clang
// on 64-bit targets and on WebAssembly) and are written out in 64-bit halves
// in portable128 where it has none (MSVC); both give the same bits.  The
// 128-bit product is built on the 64-bit one either way.
#pragma once

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>

#if defined(__SIZEOF_INT128__)
#define DRILLCALC_NATIVE_UINT128 1
#endif

namespace drill {

class UInt128;
struct WideDivision;

// The operations written out in 64-bit halves, in standard C++ alone.
namespace portable128 {
constexpr UInt128 product(std::uint64_t a, std::uint64_t b) noexcept;
constexpr WideDivision divide(UInt128 n, UInt128 d) noexcept;
constexpr UInt128 shiftLeft(UInt128 a, int count) noexcept;
constexpr UInt128 shiftRight(UInt128 a, int count) noexcept;
}  // namespace portable128

class UInt128 {
public:
    constexpr UInt128() noexcept = default;
    // Widens as a built-in unsigned integer does.
    constexpr UInt128(std::uint64_t low) noexcept : low_(low) {}  // NOLINT(google-explicit-constructor)
    constexpr UInt128(std::uint64_t high, std::uint64_t low) noexcept : high_(high), low_(low) {}

    constexpr std::uint64_t high() const noexcept { return high_; }
    constexpr std::uint64_t low() const noexcept { return low_; }
    // The low bits, as a cast between built-in integers keeps them.
    template <std::integral T>
    requires(!std::same_as<T, bool>) constexpr explicit operator T() const noexcept { return static_cast<T>(low_); }

    // The exact product of two 64-bit numbers.
    static constexpr UInt128 product(std::uint64_t a, std::uint64_t b) noexcept {
#if defined(DRILLCALC_NATIVE_UINT128)
        return fromNative(static_cast<Native>(a) * b);
#else
        return portable128::product(a, b);
#endif
    }

    friend constexpr UInt128 operator+(UInt128 a, UInt128 b) noexcept {
        const std::uint64_t low = a.low_ + b.low_;
        return {a.high_ + b.high_ + (low < a.low_ ? 1U : 0U), low};
    }
    friend constexpr UInt128 operator-(UInt128 a, UInt128 b) noexcept {
        return {a.high_ - b.high_ - (a.low_ < b.low_ ? 1U : 0U), a.low_ - b.low_};
    }
    // The low 128 bits of the product: the high halves' product lies wholly
    // above them, and the cross products' high halves too.
    friend constexpr UInt128 operator*(UInt128 a, UInt128 b) noexcept {
        const UInt128 p = product(a.low_, b.low_);
        return {p.high_ + a.high_ * b.low_ + a.low_ * b.high_, p.low_};
    }
    friend constexpr UInt128 operator/(UInt128 n, UInt128 d) noexcept;
    friend constexpr UInt128 operator%(UInt128 n, UInt128 d) noexcept;
    // Shifts by 0 to 127 places, as the built-in types allow.
    friend constexpr UInt128 operator<<(UInt128 a, int count) noexcept {
#if defined(DRILLCALC_NATIVE_UINT128)
        return fromNative(a.native() << count);
#else
        return portable128::shiftLeft(a, count);
#endif
    }
    friend constexpr UInt128 operator>>(UInt128 a, int count) noexcept {
#if defined(DRILLCALC_NATIVE_UINT128)
        return fromNative(a.native() >> count);
#else
        return portable128::shiftRight(a, count);
#endif
    }
    friend constexpr UInt128 operator&(UInt128 a, UInt128 b) noexcept { return {a.high_ & b.high_, a.low_ & b.low_}; }

    friend constexpr bool operator==(UInt128 a, UInt128 b) noexcept = default;
    friend constexpr std::strong_ordering operator<=>(UInt128 a, UInt128 b) noexcept {
        return a.high_ != b.high_ ? a.high_ <=> b.high_ : a.low_ <=> b.low_;
    }

    constexpr UInt128& operator*=(UInt128 b) noexcept { return *this = *this * b; }
    constexpr UInt128& operator/=(UInt128 b) noexcept { return *this = *this / b; }
    constexpr UInt128& operator<<=(int count) noexcept { return *this = *this << count; }
    constexpr UInt128& operator--() noexcept { return *this = *this - 1U; }

private:
#if defined(DRILLCALC_NATIVE_UINT128)
    using Native = unsigned __int128;
    // The analyzer takes the shift of the 128-bit value by 64 for one past
    // its width.
    // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult)
    constexpr Native native() const noexcept { return static_cast<Native>(high_) << 64 | low_; }
    static constexpr UInt128 fromNative(Native v) noexcept {
        return {static_cast<std::uint64_t>(v >> 64), static_cast<std::uint64_t>(v)};
    }
    friend constexpr WideDivision divideWithRemainder(UInt128 n, UInt128 d) noexcept;
#endif

    std::uint64_t high_ = 0;
    std::uint64_t low_ = 0;
};

// n / d and n % d at once, for d > 0.
struct WideDivision {
    UInt128 quotient;
    UInt128 remainder;
};

constexpr WideDivision divideWithRemainder(UInt128 n, UInt128 d) noexcept {
#if defined(DRILLCALC_NATIVE_UINT128)
    const UInt128::Native q = n.native() / d.native();
    return {UInt128::fromNative(q), UInt128::fromNative(n.native() - q * d.native())};
#else
    return portable128::divide(n, d);
#endif
}

constexpr UInt128 operator/(UInt128 n, UInt128 d) noexcept { return divideWithRemainder(n, d).quotient; }
constexpr UInt128 operator%(UInt128 n, UInt128 d) noexcept { return divideWithRemainder(n, d).remainder; }

// The leading zero bits (128 for 0) and the bits without them (0 for 0).
constexpr int countlZero(UInt128 a) noexcept {
    return a.high() != 0 ? std::countl_zero(a.high()) : 64 + std::countl_zero(a.low());
}
constexpr int bitWidth(UInt128 a) noexcept { return 128 - countlZero(a); }

namespace portable128 {

// From four 32-bit products.
constexpr UInt128 product(std::uint64_t a, std::uint64_t b) noexcept {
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

constexpr UInt128 shiftLeft(UInt128 a, int count) noexcept {
    if (count == 0) return a;
    if (count >= 64) return {a.low() << (count - 64), 0};
    return {(a.high() << count) | (a.low() >> (64 - count)), a.low() << count};
}

constexpr UInt128 shiftRight(UInt128 a, int count) noexcept {
    if (count == 0) return a;
    if (count >= 64) return {0, a.high() >> (count - 64)};
    return {a.high() >> count, (a.low() >> count) | (a.high() << (64 - count))};
}

// (high:low) / divisor for high < divisor and a divisor with its top bit
// set: the 64-bit quotient and the remainder, from 32-bit digits (two steps
// of long division, each digit estimated and corrected at most twice).
constexpr std::uint64_t divideNormalised(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                         std::uint64_t& remainder) noexcept {
    constexpr std::uint64_t kDigit = 0x100000000U;
    const std::uint64_t divisorHigh = divisor >> 32;
    const std::uint64_t divisorLow = divisor & 0xFFFFFFFFU;
    const std::uint64_t lowHigh = low >> 32;
    const std::uint64_t lowLow = low & 0xFFFFFFFFU;

    std::uint64_t q1 = high / divisorHigh;
    std::uint64_t rhat = high - q1 * divisorHigh;
    while (q1 >= kDigit || q1 * divisorLow > ((rhat << 32) | lowHigh)) {
        --q1;
        rhat += divisorHigh;
        if (rhat >= kDigit) break;
    }
    const std::uint64_t partial = (high << 32) + lowHigh - q1 * divisor;

    std::uint64_t q0 = partial / divisorHigh;
    rhat = partial - q0 * divisorHigh;
    while (q0 >= kDigit || q0 * divisorLow > ((rhat << 32) | lowLow)) {
        --q0;
        rhat += divisorHigh;
        if (rhat >= kDigit) break;
    }
    remainder = (partial << 32) + lowLow - q0 * divisor;
    return (q1 << 32) + q0;
}

constexpr WideDivision divide(UInt128 n, UInt128 d) noexcept {
    if (d.high() == 0) {
        // Two 64-bit digits over one, the divisor shifted to set its top
        // bit and the dividend with it into three digits.
        const int s = std::countl_zero(d.low());
        const std::uint64_t v = d.low() << s;
        const UInt128 top = s == 0 ? UInt128{} : shiftRight(n, 128 - s);
        const UInt128 shifted = shiftLeft(n, s);
        std::uint64_t r = 0;
        const std::uint64_t q1 = divideNormalised(top.low(), shifted.high(), v, r);
        const std::uint64_t q0 = divideNormalised(r, shifted.low(), v, r);
        return {{q1, q0}, {0, r >> s}};
    }
    // A divisor of 2^64 or more leaves a quotient below 2^64.  Its top 64
    // bits into the dividend halved estimate it, one too large at most once
    // decremented, so that at most one correction follows.
    const int s = std::countl_zero(d.high());
    const std::uint64_t v = shiftLeft(d, s).high();
    const UInt128 half = shiftRight(n, 1);
    std::uint64_t r = 0;
    std::uint64_t q = divideNormalised(half.high(), half.low(), v, r) >> (63 - s);
    if (q != 0) --q;
    UInt128 remainder = n - UInt128{q} * d;
    if (remainder >= d) {
        ++q;
        remainder = remainder - d;
    }
    return {q, remainder};
}

}  // namespace portable128

}  // namespace drill
