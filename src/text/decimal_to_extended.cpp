#include "decimal_to_extended.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace drill {

namespace {

// A whole number of any length in 32-bit digits, the least significant first.
using Whole = std::vector<std::uint32_t>;

Whole fromNumber(std::uint64_t n) {
    Whole w;
    while (n != 0) {
        w.push_back(static_cast<std::uint32_t>(n));
        n >>= 32;
    }
    return w;
}

void multiplyBy(Whole& w, std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& digit : w) {
        const std::uint64_t p = static_cast<std::uint64_t>(digit) * factor + carry;
        digit = static_cast<std::uint32_t>(p);
        carry = p >> 32;
    }
    if (carry != 0) w.push_back(static_cast<std::uint32_t>(carry));
}

int bitLength(const Whole& w) {
    if (w.empty()) return 0;
    return static_cast<int>(32 * (w.size() - 1)) + std::bit_width(w.back());
}

bool bitAt(const Whole& w, int i) {
    const auto digit = static_cast<std::size_t>(i / 32);
    return digit < w.size() && ((w[digit] >> (i % 32)) & 1U) != 0;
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
    while (!a.empty() && a.back() == 0) a.pop_back();
}

// The 64 leading bits of a number of `length` bits whose bits come from
// `bit(i)` (i counted from the lowest), rounded to nearest, ties to even,
// with `sticky` telling whether anything lies below bit 0.
template <class BitAt>
ExtendedFields rounded(int length, int exponentOfLowestBit, BitAt bit, bool sticky) {
    std::uint64_t significand = 0;
    for (int i = 0; i < 64; ++i) significand = (significand << 1) | (bit(length - 1 - i) ? 1U : 0U);
    const int below = length - 64;  // bits left under the significand
    int exponent = exponentOfLowestBit + length - 1;
    if (below > 0) {
        const bool half = bit(below - 1);
        bool rest = sticky;
        for (int i = 0; i < below - 1 && !rest; ++i) rest = bit(i);
        if (half && (rest || (significand & 1U) != 0)) {
            ++significand;
            if (significand == 0) {
                significand = 0x8000000000000000U;
                ++exponent;
            }
        }
    }
    return {false, exponent + 16383, significand};
}

}  // namespace

ExtendedFields nearestExtended(std::uint64_t mantissa, int scale) {
    Whole m = fromNumber(mantissa);
    if (scale >= 0) {
        // m × 5^scale × 2^scale: a whole number, rounded to 64 bits.
        for (int k = 0; k < scale; ++k) multiplyBy(m, 5);
        const int length = bitLength(m);
        if (length < 64) {
            const int shift = 64 - length;
            return rounded(
                64, scale - shift, [&](int i) { return i >= shift && bitAt(m, i - shift); }, false);
        }
        return rounded(
            length, scale, [&](int i) { return bitAt(m, i); }, false);
    }
    // m × 2^k / 5^|scale| to 66 or more quotient bits by long division, the
    // remainder telling whether anything lies below them.
    Whole fivePower = fromNumber(1);
    for (int k = 0; k < -scale; ++k) multiplyBy(fivePower, 5);
    const int k = 66 + bitLength(fivePower) - bitLength(m);
    Whole quotient;
    Whole remainder;
    const int length = bitLength(m) + k;
    for (int i = length - 1; i >= 0; --i) {
        doubleAndAdd(remainder, i >= k && bitAt(m, i - k));
        const bool fits = atLeast(remainder, fivePower);
        if (fits) subtractFrom(remainder, fivePower);
        doubleAndAdd(quotient, fits);
    }
    while (!quotient.empty() && quotient.back() == 0) quotient.pop_back();
    const bool sticky = !remainder.empty();
    return rounded(
        bitLength(quotient), -k + scale, [&](int i) { return bitAt(quotient, i); }, sticky);
}

}  // namespace drill
