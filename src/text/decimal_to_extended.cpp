#include "decimal_to_extended.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace drill {

namespace {

// A whole number of any length in 32-bit digits, the least significant first.
using Whole = std::vector<std::uint32_t>;

void trim(Whole& w) {
    while (!w.empty() && w.back() == 0) w.pop_back();
}

// w <- w × factor + addend
void multiplyAdd(Whole& w, std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& digit : w) {
        const std::uint64_t p = static_cast<std::uint64_t>(digit) * factor + carry;
        digit = static_cast<std::uint32_t>(p);
        carry = p >> 32;
    }
    if (carry != 0) w.push_back(static_cast<std::uint32_t>(carry));
}

// The decimal digits as a whole number, nine at a time.
Whole fromDigits(std::string_view digits) {
    Whole w;
    std::size_t i = 0;
    while (i < digits.size()) {
        std::uint32_t chunk = 0;
        std::uint32_t factor = 1;
        for (int k = 0; k < 9 && i < digits.size(); ++k, ++i) {
            chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i] - '0');
            factor *= 10;
        }
        multiplyAdd(w, factor, chunk);
    }
    trim(w);
    return w;
}

// w × 5^n, thirteen factors of five at a time (5^13 < 2^32).
void multiplyByPowerOfFive(Whole& w, std::int64_t n) {
    constexpr std::uint32_t kFiveToThe13 = 1'220'703'125;
    for (; n >= 13; n -= 13) multiplyAdd(w, kFiveToThe13, 0);
    std::uint32_t rest = 1;
    for (; n > 0; --n) rest *= 5;
    if (rest != 1) multiplyAdd(w, rest, 0);
}

std::int64_t bitLength(const Whole& w) {
    if (w.empty()) return 0;
    return static_cast<std::int64_t>(32 * (w.size() - 1)) + std::bit_width(w.back());
}

bool bitAt(const Whole& w, std::int64_t i) {
    if (i < 0) return false;
    const auto digit = static_cast<std::size_t>(i / 32);
    return digit < w.size() && ((w[digit] >> (i % 32)) & 1U) != 0;
}

// Whether any bit below bit `i` is set.
bool anyBelow(const Whole& w, std::int64_t i) {
    if (i <= 0) return false;
    const auto whole = static_cast<std::size_t>(i / 32);
    for (std::size_t d = 0; d < whole && d < w.size(); ++d) {
        if (w[d] != 0) return true;
    }
    const int part = static_cast<int>(i % 32);
    return part != 0 && whole < w.size() && (w[whole] & ((1U << part) - 1)) != 0;
}

// w × 2^-n for n >= 0 (the bits shifted out are lost), w × 2^|n| for n < 0.
Whole shifted(const Whole& w, std::int64_t n) {
    Whole out;
    const std::int64_t length = bitLength(w) - n;
    if (length <= 0) return out;
    out.assign(static_cast<std::size_t>((length + 31) / 32), 0);
    for (std::int64_t i = 0; i < length; ++i) {
        if (bitAt(w, i + n)) out[static_cast<std::size_t>(i / 32)] |= 1U << (i % 32);
    }
    return out;
}

// a <- 2a + bit
void doubleAndAdd(Whole& a, bool bit) {
    std::uint32_t carry = bit ? 1U : 0U;
    for (std::uint32_t& digit : a) {
        const std::uint32_t next = digit >> 31;
        digit = (digit << 1) | carry;
        carry = next;
    }
    if (carry != 0) a.push_back(carry);
}

bool atLeast(const Whole& a, const Whole& b) {
    if (a.size() != b.size()) return a.size() > b.size();
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i]) return a[i] > b[i];
    }
    return true;
}

void subtractFrom(Whole& a, const Whole& b) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::int64_t d =
            static_cast<std::int64_t>(a[i]) - borrow - (i < b.size() ? static_cast<std::int64_t>(b[i]) : 0);
        borrow = d < 0 ? 1 : 0;
        if (d < 0) d += std::int64_t{1} << 32;
        a[i] = static_cast<std::uint32_t>(d);
    }
    trim(a);
}

// The extended format's limits: the exponent of its least denormal's one
// bit, and the bias of its exponent field.
constexpr std::int64_t kLeastBitExponent = -16445;
constexpr int kBias = 16383;
constexpr int kInfinityExponent = 32767;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

// n × 2^lowest, with `sticky` telling whether anything lies below n's last
// bit (the callers give n at least two bits below the significand's last
// when it does), rounded to the 64 bits of the significand, or to the fewer bits a
// denormal has: to a multiple of 2^q, q the exponent of the significand's
// last bit.
ExtendedFields rounded(const Whole& n, std::int64_t lowest, bool sticky) {
    if (n.empty()) return {false, 0, 0};
    const std::int64_t top = lowest + bitLength(n) - 1;
    std::int64_t q = top - 63 < kLeastBitExponent ? kLeastBitExponent : top - 63;
    const std::int64_t drop = q - lowest;  // the bits of n below the significand
    std::uint64_t significand = 0;
    // The bits from n's top down to the significand's last (below n's own
    // last when n has fewer bits than the significand: zeros, exactly).
    for (std::int64_t i = top - lowest; i >= drop; --i) significand = (significand << 1) | (bitAt(n, i) ? 1U : 0U);
    if (drop > 0) {
        const bool half = bitAt(n, drop - 1);
        const bool rest = sticky || anyBelow(n, drop - 1);
        if (half && (rest || (significand & 1U) != 0)) {
            ++significand;
            if (significand == 0) {  // 2^64: one binade up
                significand = kIntegerBit;
                ++q;
            }
        }
    }
    if (significand == 0) return {false, 0, 0};
    if ((significand & kIntegerBit) == 0) return {false, 0, significand};  // a denormal: q is the least exponent
    const std::int64_t biased = q + 63 + kBias;
    if (biased >= kInfinityExponent) return {false, kInfinityExponent, kIntegerBit};
    return {false, static_cast<int>(biased), significand};
}

// Beyond these decimal magnitudes (the value lies in [10^(e-1), 10^e)) the
// nearest extended value is infinity, or 0: the largest is about 1.19e4932,
// half the least denormal about 1.82e-4951.
constexpr std::int64_t kAboveLargest = 4934;
constexpr std::int64_t kBelowHalfLeast = -4950;

// Past this many digits only whether the rest is zero matters: a value
// halfway between two extended values, the only kind at which the rounding
// changes, has at most 11,516 significant digits (an odd multiple of
// 2^-16446 below 2^65 × 2^-16446), so that the digits cut off, seen as one
// digit 1, fall between the same two halfway values as all of them.
constexpr std::size_t kDigitsThatMatter = 11'600;

// 10^k for k = 0…27: each is exact in extended precision (5^27 < 2^64), so a
// mantissa multiplied or divided by one of them is rounded exactly once.
constexpr int kExactPowers = 27;
const std::array<ExtendedFormat, kExactPowers + 1> kPowersOfTen = [] {
    std::array<ExtendedFormat, kExactPowers + 1> p{};
    p[0] = ExtendedFormat(1);
    for (std::size_t k = 1; k <= kExactPowers; ++k) p[k] = p[k - 1] * ExtendedFormat(10);
    return p;
}();

}  // namespace

ExtendedFormat decimalValue(std::uint64_t mantissa, int scale) {
    // A negative power is a division by the positive one, so that 0.1 is the
    // extended value nearest 1/10 and not 1 times a rounded reciprocal.
    const ExtendedFormat m = extended::fromWhole(mantissa);  // exact: < 2^64
    if (mantissa == 0) return m;
    if (scale >= 0 && scale <= kExactPowers) return m * kPowersOfTen[static_cast<std::size_t>(scale)];
    if (scale < 0 && scale >= -kExactPowers) return m / kPowersOfTen[static_cast<std::size_t>(-scale)];
    return extended::packed(nearestExtended(std::to_string(mantissa), scale));
}

ExtendedFields nearestExtended(std::string_view digits, std::int64_t scale) {
    const std::int64_t magnitude = static_cast<std::int64_t>(digits.size()) + scale;
    if (magnitude >= kAboveLargest) return {false, kInfinityExponent, kIntegerBit};
    if (magnitude < kBelowHalfLeast) return {false, 0, 0};
    std::string kept;
    if (digits.size() > kDigitsThatMatter) {
        const bool restNonZero = digits.find_first_not_of('0', kDigitsThatMatter) != std::string_view::npos;
        kept.assign(digits.substr(0, kDigitsThatMatter));
        if (restNonZero) kept += '1';
        scale += static_cast<std::int64_t>(digits.size() - kept.size());
        digits = kept;
    }
    Whole m = fromDigits(digits);
    if (scale >= 0) {
        // m × 5^scale × 2^scale: a whole number, rounded to 64 bits.
        multiplyByPowerOfFive(m, scale);
        return rounded(m, scale, false);
    }
    // m × 2^k / 5^|scale| × 2^scale, to 66 quotient bits or more by long
    // division, the remainder telling whether anything lies below them.
    // The dividend m × 2^k has the divisor's length and 66 bits more; its
    // leading bits, one fewer than the divisor has, are less than it, so
    // the division starts with them as its remainder.
    Whole five{1};
    multiplyByPowerOfFive(five, -scale);
    const std::int64_t divisorBits = bitLength(five);
    const std::int64_t k = 66 + divisorBits - bitLength(m);
    const std::int64_t length = 66 + divisorBits;          // of m × 2^k
    const bool cutOff = k < 0 && anyBelow(m, -k);          // bits of m below the dividend's last
    const std::int64_t left = length - (divisorBits - 1);  // the dividend's bits still to bring down
    Whole remainder = shifted(m, left - k);
    Whole quotient;
    for (std::int64_t i = left - 1; i >= 0; --i) {
        doubleAndAdd(remainder, bitAt(m, i - k));
        trim(remainder);
        const bool fits = atLeast(remainder, five);
        if (fits) subtractFrom(remainder, five);
        doubleAndAdd(quotient, fits);
    }
    trim(quotient);
    return rounded(quotient, scale - k, cutOff || !remainder.empty());
}

}  // namespace drill
