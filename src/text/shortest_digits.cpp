#include "shortest_digits.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <type_traits>

#include "wide_decimal.h"

namespace drill {

namespace {

// x · 2^binary / 10^decimal for a whole x below 2^26, as the whole part,
// whether it is exact, and how the remainder compares with half the divisor.
struct Quotient {
    UInt128 whole = 0;
    bool exact = false;
    int halfOrder = -1;  // the remainder below, at or above half the divisor: -1, 0, 1
};

// Nothing when the scaled numbers would not fit in 128 bits.
std::optional<Quotient> scaled(UInt128 x, int binary, int decimal) {
    if (binary < 0 && binary > -64 && decimal < 0 && decimal >= -11) {
        // The numbers of most studies (x below 2^26, times at most 10^11):
        // 64 bits, a shift.  The 128-bit path below gives the same quotient,
        // but WebAssembly, the build that needs these digits, works 128-bit
        // numbers in pieces: under node this path halves the time of a
        // float's digits (some 70 ns against 140 ns), and a study writes
        // millions of floats.
        const std::uint64_t numerator = static_cast<std::uint64_t>(x) *
                                        static_cast<std::uint64_t>(kPowersOfTen[static_cast<std::size_t>(-decimal)]);
        const int shift = -binary;
        const std::uint64_t remainder = numerator & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        return Quotient{numerator >> shift, remainder == 0, remainder < half ? -1 : remainder == half ? 0 : 1};
    }
    UInt128 numerator = x;
    UInt128 divisor = 1;
    if (binary >= 0) {
        if (decimal < 0) return std::nullopt;             // never asked: such a float's bounds are an integer apart
        numerator <<= binary;                             // below 2^26 · 2^102
        if (decimal > kMaxPowerOfTen) return Quotient{};  // below 1 and below a half, as 2^128 < 10^39 / 2
        divisor = kPowersOfTen[static_cast<std::size_t>(decimal)];
    } else if (decimal >= 0) {
        if (decimal > kMaxPowerOfTen || bitWidth(kPowersOfTen[static_cast<std::size_t>(decimal)]) - binary > 127) {
            return Quotient{};  // a divisor past 2^127, far above x
        }
        divisor = kPowersOfTen[static_cast<std::size_t>(decimal)] << -binary;
    } else {
        if (-decimal > 30 || -binary > 127) return std::nullopt;  // x · 10^30 < 2^126
        numerator *= kPowersOfTen[static_cast<std::size_t>(-decimal)];
        divisor = UInt128{1} << -binary;
    }
    Quotient q;
    UInt128 remainder = 0;
    if (binary < 0 && decimal < 0) {
        // A power of two: a shift.
        q.whole = numerator >> -binary;
        remainder = numerator & (divisor - 1);
    } else if (numerator.high() == 0 && divisor.high() == 0) {
        // Most numbers a study writes: in the machine's own division.
        const auto n = static_cast<std::uint64_t>(numerator);
        const auto d = static_cast<std::uint64_t>(divisor);
        q.whole = n / d;
        remainder = n % d;
    } else {
        const WideDivision division = divideWithRemainder(numerator, divisor);
        q.whole = division.quotient;
        remainder = division.remainder;
    }
    q.exact = remainder == 0;
    const UInt128 rest = divisor - remainder;
    q.halfOrder = remainder < rest ? -1 : remainder == rest ? 0 : 1;
    return q;
}

}  // namespace

std::optional<DecimalDigits> shortestFloatDigits(float value) {
    if (std::signbit(value) || !std::isfinite(value) || value == 0) return std::nullopt;
    // value = m · 2^e; the texts that read back as it lie between the
    // midpoints to its neighbours, (4m - 2) and (4m + 2) times 2^(e-2), the
    // one below nearer at a power of two, where the spacing halves.  A text
    // on a midpoint reads back as the neighbour with the even significand.
    const FloatParts parts = floatParts(value);
    const std::uint32_t m = parts.significand;
    const int e = parts.exponent;
    const UInt128 centre = UInt128{4} * m;
    const UInt128 below = m == 0x800000U && e > -149 ? centre - 1 : centre - 2;
    const UInt128 above = centre + 2;
    const int binary = e - 2;
    const bool midpointsReadBack = m % 2 == 0;

    // The whole multiples of 10^k that read back: [first, last].
    struct Multiples {
        UInt128 first, last;
        bool any() const { return first <= last; }
    };
    auto multiplesAt = [&](int k) -> std::optional<Multiples> {
        const std::optional<Quotient> low = scaled(below, binary, k);
        const std::optional<Quotient> high = scaled(above, binary, k);
        if (!low || !high) return std::nullopt;
        Multiples r{low->whole + (low->exact && midpointsReadBack ? 0 : 1), high->whole};
        if (high->exact && !midpointsReadBack) {
            if (r.last == 0) return Multiples{1, 0};
            --r.last;
        }
        return r;
    };

    // The span between the midpoints is 3 or 4 times 2^(e-2), so it holds
    // several multiples of 10^k for 10^k at most a tenth of 2^e
    // (floor(n · log10 2) is n · 78913 / 2^18 for the exponents of floats).
    int k = ((e * 78913) >> 18) - 1;
    if (binary >= 0 && k < 0) k = 0;  // bounds an integer apart: whole numbers read back
    std::optional<Multiples> found = multiplesAt(k);
    if (!found || !found->any()) return std::nullopt;
    // A multiple of 10^(k+1) is one of 10^k too: the fewest digits are at
    // the largest k that still has one.
    for (;;) {
        const std::optional<Multiples> next = multiplesAt(k + 1);
        if (!next) return std::nullopt;
        if (!next->any()) break;
        found = next;
        ++k;
    }
    // The multiple nearest to the value, of two as near the even one.
    const std::optional<Quotient> at = scaled(centre, binary, k);
    if (!at) return std::nullopt;
    UInt128 nearest = at->whole + (at->halfOrder > 0 || (at->halfOrder == 0 && at->whole % 2 == 1) ? 1 : 0);
    if (nearest < found->first) nearest = found->first;
    if (nearest > found->last) nearest = found->last;
    return DecimalDigits{static_cast<std::uint64_t>(nearest), k};
}

namespace {

// Appends the shortest significant `digits` ("15") of the positive finite
// `magnitude`, whose first stands at the power of ten `exponent` (-2 for
// 0.015), as std::to_chars lays out a shortest number: fixed or scientific
// ("1.5e-02"), whichever is shorter, fixed when both are as long; a whole
// number in the fixed form with the digits of its exact value (152383168,
// not 152383170: as long, and exact).
void appendDigitsLaidOut(std::string& out, std::string_view digits, int exponent, double magnitude) {
    const auto n = static_cast<int>(digits.size());
    const int power = exponent < 0 ? -exponent : exponent;
    // The lengths of the two forms: d.ddde+XX (at least two exponent
    // digits), and the digits with the zeros and the point fixed needs.
    const int scientificLength = n + (n > 1 ? 1 : 0) + 2 + (power < 100 ? 2 : 3);
    const int fixedLength = exponent >= n - 1 ? exponent + 1 : exponent >= 0 ? n + 1 : n + 1 - exponent;
    if (fixedLength > scientificLength) {
        out += digits[0];
        if (n > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += exponent < 0 ? "e-" : "e+";
        if (power < 10) out += '0';
        out += std::to_string(power);
    } else if (exponent >= n - 1) {
        // A whole number: its exact digits, as many as the shortest ones
        // padded with zeros (the C library prints a binary value exactly).
        if (exponent < 17) {
            out += std::to_string(static_cast<std::uint64_t>(magnitude));
        } else {
            char whole[320];
            const int length = std::snprintf(whole, sizeof whole, "%.0f", magnitude);
            out.append(whole, static_cast<std::size_t>(length));
        }
    } else if (exponent >= 0) {
        const std::size_t point = static_cast<std::size_t>(exponent) + 1;
        out += digits.substr(0, point);
        out += '.';
        out += digits.substr(point);
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    }
}

// Significant digits of a number, the first at the power of ten `exponent`.
struct PrintedDigits {
    std::string digits;
    int exponent = 0;
};

// `count` significant digits of `magnitude`, correctly rounded by the C
// library's printf.
PrintedDigits printedDigits(double magnitude, int count) {
    char sci[40];
    std::snprintf(sci, sizeof sci, "%.*e", count - 1, magnitude);
    PrintedDigits d;
    const char* p = sci;
    for (; *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    d.exponent = std::atoi(p + 1);
    return d;
}

// The next decimal up with as many digits: 1.29e-5 to 1.30e-5, 9.99e-5 to
// 1.00e-4.
PrintedDigits nextUp(PrintedDigits d) {
    for (std::size_t i = d.digits.size(); i-- > 0;) {
        if (d.digits[i] != '9') {
            ++d.digits[i];
            return d;
        }
        d.digits[i] = '0';
    }
    d.digits[0] = '1';
    ++d.exponent;
    return d;
}

template <class Number>
bool readsBack(const PrintedDigits& d, Number value) {
    const int lastPower = d.exponent - static_cast<int>(d.digits.size()) + 1;
    const std::string text = d.digits + 'e' + std::to_string(lastPower);
    if constexpr (std::is_same_v<Number, float>) {
        return std::strtof(text.c_str(), nullptr) == value;
    } else {
        return std::strtod(text.c_str(), nullptr) == value;
    }
}

// The C library's printf rounds correctly, so the shortest digits are those
// of the first length whose text reads back as the value, at most
// `maxDigits` (9 for a float, 17 for a double, which always read back).
template <class Number>
void appendShortestDigits(std::string& out, Number value, int maxDigits) {
    if (std::isnan(value)) {
        out += std::signbit(value) ? "-nan" : "nan";
        return;
    }
    if (std::signbit(value)) out += '-';
    const double magnitude = std::fabs(static_cast<double>(value));
    if (std::isinf(magnitude)) {
        out += "inf";
        return;
    }
    if (magnitude == 0) {
        out += '0';
        return;
    }
    if constexpr (std::is_same_v<Number, float>) {
        // Found exactly and quickly for nearly every float; a study writes
        // millions of them.
        if (const std::optional<DecimalDigits> shortest = shortestFloatDigits(static_cast<float>(magnitude))) {
            const std::string d = std::to_string(shortest->digits);
            appendDigitsLaidOut(out, d, shortest->exponent + static_cast<int>(d.size()) - 1, magnitude);
            return;
        }
    }
    // At a power of two the neighbour below is nearer than the one above, so
    // where the nearest text of a length falls short below, the next one up
    // may still read back: std::to_chars writes that one, not a longer text.
    int binaryExponent = 0;
    const bool powerOfTwo = std::frexp(magnitude, &binaryExponent) == 0.5;
    const auto number = static_cast<Number>(magnitude);
    PrintedDigits d;
    for (int count = 1;; ++count) {
        d = printedDigits(magnitude, count);
        if (count == maxDigits || readsBack(d, number)) break;
        if (powerOfTwo) {
            const PrintedDigits up = nextUp(d);
            if (readsBack(up, number)) {
                d = up;
                break;
            }
        }
    }
    appendDigitsLaidOut(out, d.digits, d.exponent, magnitude);
}

}  // namespace

void appendShortestWithoutCharconv(std::string& out, float value) { appendShortestDigits(out, value, 9); }
void appendShortestWithoutCharconv(std::string& out, double value) { appendShortestDigits(out, value, 17); }

}  // namespace drill
