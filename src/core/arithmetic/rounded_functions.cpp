#include "arithmetic/rounded_functions.h"

#include <cstdint>
#include <optional>

#include "arithmetic/exact_path.h"
#include "arithmetic/function_tables.h"
#include "arithmetic/rounding.h"
#include "arithmetic/wide_fixed.h"

namespace drill::rounded {

namespace {

constexpr ExtendedFields kOne{false, 16383, kHalf};

ExtendedFields wholeNumber(long long n) {
    if (n == 0) return {false, 0, 0};
    const bool negative = n < 0;
    const auto magnitude = static_cast<std::uint64_t>(negative ? -n : n);
    const int zeros = std::countl_zero(magnitude);
    return {negative, 16383 + 63 - zeros, magnitude << zeros};
}

// The magnitude of a negative number held in three limbs of two's
// complement, the most significant first.
void negateThreeLimbs(std::uint64_t& w0, std::uint64_t& w1, std::uint64_t& w2) {
    w2 = ~w2 + 1;
    w1 = ~w1 + (w2 == 0 ? 1U : 0U);
    w0 = ~w0 + ((w2 == 0 && w1 == 0) ? 1U : 0U);
}

ExtendedFields finish(const Approximation& quick, Function f, ExtendedFields argument) {
    if (const std::optional<ExtendedFields> decided = decide(quick)) return *decided;
    return exactly(f, argument);
}

// 2^t = 2^n × 2^(i/256) × 2^r: n whole, i the next 8 bits, r < 2^-8.  The
// table gives 2^(i/256); the series of e^(r ln 2) to its twelfth term
// leaves out less than 2^-131.
ExtendedFields quickTwoToThe(ExtendedFields argument) {
    const Unpacked t = unpack(argument);
    // Below 2^-65 in magnitude 2^t lies within half a unit of 1.
    if (t.exponent < -65) return kOne;
    std::uint64_t whole = 0;
    Wide fraction{0, 0};  // Q0.128
    if (t.exponent >= 0) {
        whole = t.significand >> (63 - t.exponent);
        fraction = {t.significand << (t.exponent + 1), 0};
    } else {
        fraction = Wide{0, t.significand} << (65 + t.exponent);
    }
    if (fraction == 0) {
        // A whole power of two, exactly.
        return {false, 16383 + (t.negative ? -static_cast<int>(whole) : static_cast<int>(whole)), kHalf};
    }
    int power = static_cast<int>(whole);
    if (t.negative) {
        // 2^-x = 2^-(whole + 1) × 2^(1 - fraction).
        fraction = Wide{} - fraction;
        power = -power - 1;
    }
    const auto index = static_cast<std::size_t>(fraction.high() >> 56);
    const Wide r{fraction.high() & 0x00FFFFFFFFFFFFFFU, fraction.low()};
    Wide p = tables::kTwoToTheSeries[11];
    for (int k = 10; k >= 0; --k) p = tables::kTwoToTheSeries[static_cast<std::size_t>(k)] + multiplyHigh(r, p);
    // In [1, 2) with 126 fraction bits; the table's, the series' and the
    // products' errors come to under 8 units.
    Approximation a = normalised(false, multiplyHigh(tables::kTwoToTheIndex[index], p), 126, 64);
    a.exponent += power;
    return finish(a, Function::twoToThe, argument);
}

// The sum of a whole number and two signed fractions (Q0.128) in 192-bit
// two's complement, as a magnitude with 128 fraction bits.
struct Sum192 {
    std::uint64_t word[3];  // the whole part, then the fraction's two halves

    void add(bool negative, Wide fraction) {
        // A negative fraction is its complement with all ones above it.
        const Wide f = negative ? Wide{} - fraction : fraction;
        const std::uint64_t top = negative && fraction != 0 ? ~std::uint64_t{0} : 0U;
        const Wide sum = Wide{word[1], word[2]} + f;
        word[0] += top + (sum < f ? 1U : 0U);  // the carry out of the fraction
        word[1] = sum.high();
        word[2] = sum.low();
    }
};

// log2 b = e + log2 m with m in [0.75, 1.5); m = (1 + z) / c for the
// reciprocal c of m's bin, so log2 m = -log2 c + log2(1 + z) with |z| <
// 2^-8.5, and log2(1 + z) = z × (sum of (-z)^k / ((k + 1) ln 2)) to its
// fifteenth term, leaving out less than 2^-123.  Where e = 0 and c = 1 the
// result is that product alone, and keeps its relative precision however
// close b lies to 1.
ExtendedFields quickLogTwo(ExtendedFields argument) {
    const Unpacked b = unpack(argument);
    if (b.significand == kHalf) return wholeNumber(b.exponent);  // a power of two: exact
    const bool halve = b.significand >= 0xC000000000000000U;
    const int e = b.exponent + (halve ? 1 : 0);
    const int scale = (halve ? 64 : 63) + 12;  // m × c = significand × C / 2^scale
    const std::size_t bin =
        halve ? static_cast<std::size_t>(b.significand >> 56) : static_cast<std::size_t>(b.significand >> 55);
    const tables::LogBin& entry = tables::kLogBins[bin - 192];
    const Wide exactOne = Wide{1} << scale;
    const Wide p = UInt128::product(b.significand, entry.reciprocal);
    const bool zNegative = p < exactOne;
    const Wide zMagnitude = zNegative ? exactOne - p : p - exactOne;  // z × 2^scale, exact
    const Wide z = zMagnitude << (128 - scale);                       // Q0.128

    Wide series = tables::kLogSeries[14];
    for (int k = 13; k >= 0; --k) {
        const Wide term = multiplyHigh(z, series);
        series = zNegative ? tables::kLogSeries[static_cast<std::size_t>(k)] + term
                           : tables::kLogSeries[static_cast<std::size_t>(k)] - term;
    }
    // z × series with z's own leading bit at the top: a relative precision.
    Wide zTimesSeries{0, 0};
    int zExponent = 0;  // z = normalised z / 2^128 × 2^zExponent
    if (zMagnitude != 0) {
        const int zeros = countlZero(zMagnitude);
        zTimesSeries = multiplyHigh(zMagnitude << zeros, series);  // × 2^(zExponent - 127)
        zExponent = 128 - zeros - scale;
    }
    const bool centre = entry.reciprocal == 4096;
    if (e == 0 && centre) {
        return finish(normalised(zNegative, zTimesSeries, 127 - zExponent, 1024), Function::logTwo, argument);
    }
    Sum192 sum{{static_cast<std::uint64_t>(static_cast<long long>(e)), 0, 0}};
    sum.add(entry.negative, entry.minusLog);
    // z × series in Q0.128: |z| < 2^-8, so the shift is at least 7.
    sum.add(zNegative, zTimesSeries >> -(zExponent + 1));
    bool negative = (sum.word[0] >> 63) != 0;
    std::uint64_t w0 = sum.word[0];
    std::uint64_t w1 = sum.word[1];
    std::uint64_t w2 = sum.word[2];
    if (negative) negateThreeLimbs(w0, w1, w2);
    // The magnitude's top 128 bits: with a whole part, the fraction's last
    // bits fall away (one more unit of error).
    if (w0 != 0) {
        const int zeros = std::countl_zero(w0);
        const Wide top = Wide{w0, w1} << zeros;
        const Wide mantissa{top.high(), top.low() | (zeros == 0 ? 0U : w2 >> (64 - zeros))};
        Approximation a = normalised(negative, mantissa, 127 - (63 - zeros), 4);
        return finish(a, Function::logTwo, argument);
    }
    return finish(normalised(negative, Wide{w1, w2}, 128, 64), Function::logTwo, argument);
}

// sin or cos of r: rr = |r| - k pi/2 with pi/2 to 189 bits, then |rr| =
// j/64 + h with |h| <= 1/128, and the addition theorems with the table's
// sin(j/64) and cos(j/64) and the series of sin h / h and cos h in h^2 to
// their eighth terms (less than 2^-130 left out).
ExtendedFields quickSineOrCosine(ExtendedFields argument, bool wantSine) {
    const Unpacked r = unpack(argument);
    // Below 2^-32 in magnitude, sin r lies within half a unit of r and
    // cos r within half a unit of 1.
    if (r.exponent < -32) return wantSine ? argument : kOne;
    // |r| < 8 in Q3.189, exact: the significand's lowest bit is at 2^-95 or above.
    const int shift = 62 + r.exponent;  // into Q3.125
    const Wide q3 = Wide{0, r.significand} << shift;
    const std::uint32_t k = nearestHalfPiMultiple(r);
    // k × pi/2 in three limbs.
    const UInt128 p2 = UInt128::product(tables::kHalfPiWide[2], k);
    const UInt128 p1 = UInt128::product(tables::kHalfPiWide[1], k);
    const UInt128 p0 = UInt128::product(tables::kHalfPiWide[0], k);
    std::uint64_t m2 = p2.low();
    std::uint64_t m1 = p1.low() + p2.high();
    std::uint64_t m0 = p0.low() + p1.high() + (m1 < p2.high() ? 1U : 0U);
    // rr = |r| - k pi/2, in three limbs of two's complement.
    std::uint64_t d2 = 0 - m2;
    const std::uint64_t b2 = m2 != 0 ? 1U : 0U;
    std::uint64_t d1 = q3.low() - m1 - b2;
    const std::uint64_t b1 = (q3.low() < m1 || (q3.low() == m1 && b2 != 0)) ? 1U : 0U;
    std::uint64_t d0 = q3.high() - m0 - b1;
    const bool reducedNegative = (d0 >> 63) != 0;
    if (reducedNegative) negateThreeLimbs(d0, d1, d2);
    // |rr| < 1 into Q0.128: the three limbs shifted left by 3.
    const Wide reduced{(d0 << 3) | (d1 >> 61), (d1 << 3) | (d2 >> 61)};

    const auto j = static_cast<std::size_t>((reduced.high() + (std::uint64_t{1} << 57)) >> 58);
    const Wide tableAngle{static_cast<std::uint64_t>(j) << 58, 0};
    const bool hNegative = reduced < tableAngle;
    const Wide h = hNegative ? tableAngle - reduced : reduced - tableAngle;
    const Wide hSquare = multiplyHigh(h, h);
    const unsigned quadrant = k % 4U;
    const bool useSine = sineOfReduced(wantSine, quadrant);

    Wide sineSeries = tables::kSineSeries[7];
    Wide cosineSeries = tables::kCosineSeries[7];
    for (int i = 6; i >= 0; --i) {
        const auto n = static_cast<std::size_t>(i);
        sineSeries = tables::kSineSeries[n] - multiplyHigh(hSquare, sineSeries);
        cosineSeries = tables::kCosineSeries[n] - multiplyHigh(hSquare, cosineSeries);
    }
    const Wide sineH = multiplyHigh(h, sineSeries);  // Q1.127

    const bool negative = resultNegative(wantSine, quadrant, reducedNegative, r.negative);

    Approximation a;
    if (j == 0) {
        // |rr| = h: sin h to the relative precision of h itself.
        a = useSine ? normalised(negative, sineH, 127, 8) : normalised(negative, cosineSeries, 127, 8);
    } else {
        const Wide sa = tables::kSineCosine[j].sine;
        const Wide ca = tables::kSineCosine[j].cosine;
        Wide value{0, 0};  // Q2.126
        if (useSine) {
            const Wide first = multiplyHigh(sa, cosineSeries);
            const Wide second = multiplyHigh(ca, sineH);
            value = hNegative ? first - second : first + second;
        } else {
            const Wide first = multiplyHigh(ca, cosineSeries);
            const Wide second = multiplyHigh(sa, sineH);
            value = hNegative ? first + second : first - second;
        }
        a = normalised(negative, value, 126, 64);
    }
    return finish(a, wantSine ? Function::sine : Function::cosine, argument);
}

}  // namespace

ExtendedFormat sine(ExtendedFormat r) { return extended::packed(quickSineOrCosine(extended::fieldsOf(r), true)); }

ExtendedFormat cosine(ExtendedFormat r) { return extended::packed(quickSineOrCosine(extended::fieldsOf(r), false)); }

ExtendedFormat twoToThe(ExtendedFormat t) {
    const ExtendedFields f = extended::fieldsOf(t);
    if (f.biasedExponent == 0 && f.significand == 0) return ExtendedFormat(1);
    return extended::packed(quickTwoToThe(f));
}

ExtendedFormat logTwo(ExtendedFormat b) {
    if (extended::isNaN(b)) return b;
    return extended::packed(quickLogTwo(extended::fieldsOf(b)));
}

}  // namespace drill::rounded
