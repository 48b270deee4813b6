#include "arithmetic/exact_path.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "arithmetic/function_tables.h"
#include "arithmetic/rounding.h"
#include "drillcalc/uint128.h"

namespace drill::rounded {

namespace {

constexpr int kMaxFractionLimbs = 18;

// A non-negative fixed-point number: `limbs` fraction limbs of 64 bits and
// one whole limb, the least significant first.  Products are truncated to
// the last fraction bit; every whole part here stays far below 2^64.
class Fixed {
public:
    explicit Fixed(int fractionLimbs) : n_(fractionLimbs) {}

    static Fixed constant(const std::array<std::uint64_t, kMaxFractionLimbs + 1>& c, int fractionLimbs) {
        // The table is most significant first, the whole part at the front.
        Fixed f(fractionLimbs);
        for (int i = 0; i <= fractionLimbs; ++i)
            f.w_[static_cast<std::size_t>(fractionLimbs - i)] = c[static_cast<std::size_t>(i)];
        return f;
    }

    // v × 2^scale added in, the bits below the last fraction bit dropped.
    void addScaled(std::uint64_t v, int scale) {
        int bit = scale + 64 * n_;  // position of v's lowest bit
        if (bit < 0) {
            if (bit <= -64) return;
            v >>= -bit;
            bit = 0;
        }
        const int limb = bit / 64;
        const int shift = bit % 64;
        addAt(limb, v << shift);
        if (shift != 0) addAt(limb + 1, v >> (64 - shift));
    }

    std::uint64_t whole() const { return w_[static_cast<std::size_t>(n_)]; }
    Fixed fraction() const {
        Fixed f = *this;
        f.w_[static_cast<std::size_t>(n_)] = 0;
        return f;
    }

    bool isZero() const {
        for (int i = 0; i <= n_; ++i)
            if (w_[static_cast<std::size_t>(i)] != 0) return false;
        return true;
    }

    friend bool operator<(const Fixed& a, const Fixed& b) {
        for (int i = a.n_; i >= 0; --i) {
            const auto k = static_cast<std::size_t>(i);
            if (a.w_[k] != b.w_[k]) return a.w_[k] < b.w_[k];
        }
        return false;
    }

    friend Fixed operator+(Fixed a, const Fixed& b) {
        std::uint64_t carry = 0;
        for (int i = 0; i <= a.n_; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const std::uint64_t s = a.w_[k] + b.w_[k];
            const std::uint64_t c1 = s < a.w_[k] ? 1U : 0U;
            a.w_[k] = s + carry;
            carry = c1 + (a.w_[k] < s ? 1U : 0U);
        }
        return a;
    }

    // a - b for a >= b.
    friend Fixed operator-(Fixed a, const Fixed& b) {
        std::uint64_t borrow = 0;
        for (int i = 0; i <= a.n_; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const std::uint64_t d = a.w_[k] - b.w_[k];
            const std::uint64_t b1 = a.w_[k] < b.w_[k] ? 1U : 0U;
            a.w_[k] = d - borrow;
            borrow = b1 + (d < borrow ? 1U : 0U);
        }
        return a;
    }

    friend Fixed operator*(const Fixed& a, const Fixed& b) {
        const int n = a.n_;
        std::array<std::uint64_t, 2 * (kMaxFractionLimbs + 1) + 1> full{};
        for (int i = 0; i <= n; ++i) {
            std::uint64_t carry = 0;
            for (int j = 0; j <= n; ++j) {
                const auto k = static_cast<std::size_t>(i) + static_cast<std::size_t>(j);
                // At most (2^64 - 1)^2 + 2 (2^64 - 1) = 2^128 - 1: no carry is lost.
                const UInt128 sum =
                    UInt128::product(a.w_[static_cast<std::size_t>(i)], b.w_[static_cast<std::size_t>(j)]) + carry +
                    full[k];
                full[k] = sum.low();
                carry = sum.high();
            }
            full[static_cast<std::size_t>(i) + static_cast<std::size_t>(n) + 1] += carry;
        }
        Fixed r(n);
        for (int i = 0; i <= n; ++i)
            r.w_[static_cast<std::size_t>(i)] = full[static_cast<std::size_t>(i) + static_cast<std::size_t>(n)];
        return r;
    }

    Fixed times(std::uint32_t k) const {
        Fixed r(n_);
        std::uint64_t carry = 0;
        for (int i = 0; i <= n_; ++i) {
            const UInt128 sum = UInt128::product(w_[static_cast<std::size_t>(i)], k) + carry;
            r.w_[static_cast<std::size_t>(i)] = sum.low();
            carry = sum.high();
        }
        return r;
    }

    Fixed dividedBy(std::uint32_t k) const {
        Fixed r(n_);
        std::uint64_t rem = 0;
        for (int i = n_; i >= 0; --i) {
            const std::uint64_t w = w_[static_cast<std::size_t>(i)];
            const std::uint64_t upper = (rem << 32) | (w >> 32);
            const std::uint64_t qUpper = upper / k;
            rem = upper % k;
            const std::uint64_t lower = (rem << 32) | (w & 0xFFFFFFFFU);
            const std::uint64_t qLower = lower / k;
            rem = lower % k;
            r.w_[static_cast<std::size_t>(i)] = (qUpper << 32) | qLower;
        }
        return r;
    }

    // The value rounded to the 64 bits of an extended significand, when
    // an error of `errorUnits` units of the last fraction bit leaves no
    // doubt about the rounding: every bit below the significand is weighed
    // against the halfway point, not just the next 64.
    // With `force` the halfway point itself rounds down: only for the last
    // evaluation, where nothing more can be learnt.
    std::optional<ExtendedFields> rounded(bool negative, std::uint64_t errorUnits, bool force = false) const {
        int top = n_;
        while (top >= 0 && w_[static_cast<std::size_t>(top)] == 0) --top;
        if (top < 0) return std::nullopt;
        const int leading = 64 * top + 63 - std::countl_zero(w_[static_cast<std::size_t>(top)]);
        const int last = leading - 63;  // the significand's last bit
        if (last < 32) return std::nullopt;
        std::uint64_t significand = 0;
        for (int i = leading; i >= last; --i) significand = (significand << 1) | (bit(i) ? 1U : 0U);
        Fixed rest = *this;
        for (int i = last; i <= 64 * n_ + 63; ++i) rest.clearBit(i);
        Fixed half(n_);
        half.addScaled(1, last - 1 - 64 * n_);
        Fixed error(n_);
        error.addScaled(errorUnits, -64 * n_);
        const Fixed low = half - error;
        const Fixed high = half + error;
        int exponent = leading - 64 * n_;
        if (!force && !(rest < low) && !(high < rest)) return std::nullopt;
        if (high < rest) {
            ++significand;
            if (significand == 0) {
                significand = 0x8000000000000000U;
                ++exponent;
            }
        }
        return ExtendedFields{negative, exponent + 16383, significand};
    }

private:
    bool bit(int i) const { return ((w_[static_cast<std::size_t>(i / 64)] >> (i % 64)) & 1U) != 0; }
    void clearBit(int i) { w_[static_cast<std::size_t>(i / 64)] &= ~(std::uint64_t{1} << (i % 64)); }

    void addAt(int limb, std::uint64_t v) {
        for (int i = limb; i <= n_ && v != 0; ++i) {
            const auto k = static_cast<std::size_t>(i);
            w_[k] += v;
            v = w_[k] < v ? 1U : 0U;
        }
    }

    int n_;
    std::array<std::uint64_t, kMaxFractionLimbs + 1> w_{};
};

// A signed fixed-point number.
struct Signed {
    bool negative;
    Fixed magnitude;
};

Signed plus(const Signed& a, const Signed& b) {
    if (a.negative == b.negative) return {a.negative, a.magnitude + b.magnitude};
    if (a.magnitude < b.magnitude) return {b.negative, b.magnitude - a.magnitude};
    return {a.negative, a.magnitude - b.magnitude};
}

// The series sum of x^k / k! over the k that `take` selects (every k, the
// even or the odd ones), with alternating signs when `alternate` is set;
// for x < 1 at most a few hundred terms.  The sum of the positive and that
// of the negative terms are formed apart and subtracted once.
Signed exponentialSeries(const Fixed& x, int n, bool even, bool odd, bool alternate) {
    Fixed term(n);
    term.addScaled(1, 0);
    Fixed positive(n);
    Fixed negative(n);
    bool sign = false;
    for (std::uint32_t k = 0;; ++k) {
        const bool taken = (k % 2 == 0) ? even : odd;
        if (taken) {
            if (sign) {
                negative = negative + term;
            } else {
                positive = positive + term;
            }
            if (alternate) sign = !sign;
        }
        term = (term * x).dividedBy(k + 1);
        if (term.isZero()) break;
    }
    if (positive < negative) return {true, negative - positive};
    return {false, positive - negative};
}

// A result: its magnitude, its sign, and a power of two to scale it by.
struct Result {
    Fixed magnitude;
    bool negative;
    int scale;
};

// Units of the last fraction bit that the series, the products and the
// truncated constants can be off by altogether: a few hundred at most,
// taken generously.
constexpr std::uint64_t kErrorUnits = std::uint64_t{1} << 16;

Result twoToThe(const Unpacked& t, int n) {
    // |t| = whole + fraction, exactly (t has no bits below 2^-130 here).
    Fixed magnitude(n);
    magnitude.addScaled(t.significand, t.exponent - 63);
    const std::uint64_t whole = magnitude.whole();
    Fixed fraction = magnitude.fraction();
    long long power = static_cast<long long>(whole);
    if (t.negative) {
        // 2^-x = 2^-(whole + 1) × 2^(1 - fraction).
        Fixed one(n);
        one.addScaled(1, 0);
        fraction = one - fraction;
        power = -power - 1;
    }
    const Fixed x = fraction * Fixed::constant(tables::kLn2, n);
    return {exponentialSeries(x, n, true, true, false).magnitude, false, static_cast<int>(power)};
}

// m in [0.75, 1.5) and the power of two e with b = m × 2^e.
struct Reduced {
    Fixed m;
    int e;
};

Reduced reduceForLog(const Unpacked& b, int n) {
    const bool halve = b.significand >= 0xC000000000000000U;
    Fixed m(n);
    m.addScaled(b.significand, halve ? -64 : -63);
    return {m, b.exponent + (halve ? 1 : 0)};
}

Result logTwo(const Unpacked& b, int n) {
    const Reduced r = reduceForLog(b, n);
    // y = ln m by Newton's iteration y <- y + m e^-y - 1 from y = 0: each
    // step doubles the correct bits, and the steps stop when the correction
    // has fallen below the last bits.
    Fixed one(n);
    one.addScaled(1, 0);
    Signed y{false, Fixed(n)};
    Fixed small(n);
    small.addScaled(1, -64 * n + 24);
    for (int iteration = 0; iteration < 64; ++iteration) {
        // e^-y: for y >= 0 the alternating series, for y < 0 the plain one.
        const Signed ex = exponentialSeries(y.magnitude, n, true, true, !y.negative);
        const Fixed product = r.m * ex.magnitude;
        const Signed correction = product < one ? Signed{true, one - product} : Signed{false, product - one};
        y = plus(y, correction);
        if (correction.magnitude < small) break;
    }
    Signed result{y.negative, y.magnitude * Fixed::constant(tables::kLog2E, n)};
    if (r.e != 0) {
        Fixed power(n);
        power.addScaled(static_cast<std::uint64_t>(r.e < 0 ? -r.e : r.e), 0);
        result = plus(Signed{r.e < 0, power}, result);
    }
    return {result.magnitude, result.negative, 0};
}

Result sineOrCosine(const Unpacked& r, bool wantSine, int n) {
    Fixed magnitude(n);
    magnitude.addScaled(r.significand, r.exponent - 63);
    const std::uint32_t k = nearestHalfPiMultiple(r);
    const Signed reduced = plus(Signed{false, magnitude}, Signed{true, Fixed::constant(tables::kHalfPi, n).times(k)});
    const unsigned quadrant = k % 4U;
    // sin x and cos x are the odd and the even terms of e^x with alternating
    // signs: x - x^3/3! + ... and 1 - x^2/2! + ...
    const bool useSine = sineOfReduced(wantSine, quadrant);
    const Signed value = exponentialSeries(reduced.magnitude, n, !useSine, useSine, true);
    return {value.magnitude, resultNegative(wantSine, quadrant, reduced.negative, r.negative), 0};
}

}  // namespace

ExtendedFields exactly(Function f, ExtendedFields argument) {
    const Unpacked u = unpack(argument);
    auto evaluate = [&](int limbs) {
        switch (f) {
        case Function::sine: return sineOrCosine(u, true, limbs);
        case Function::cosine: return sineOrCosine(u, false, limbs);
        case Function::twoToThe: return twoToThe(u, limbs);
        case Function::logTwo: break;
        }
        return logTwo(u, limbs);
    };
    for (const int limbs : {4, 8}) {
        const Result r = evaluate(limbs);
        if (const auto decided = r.magnitude.rounded(r.negative, kErrorUnits)) {
            ExtendedFields result = *decided;
            result.biasedExponent += r.scale;
            return result;
        }
    }
    // With 1152 bits: no argument has been found that needs more; the
    // rounding of this evaluation stands.
    const Result r = evaluate(kMaxFractionLimbs);
    ExtendedFields result =
        r.magnitude.rounded(r.negative, 0, true).value_or(ExtendedFields{false, 16383, 0x8000000000000000U});
    result.biasedExponent += r.scale;
    return result;
}

}  // namespace drill::rounded
