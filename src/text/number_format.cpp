#include "number_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "shortest_number.h"
#include "wide_decimal.h"

namespace drill {

namespace {

// A stored value as decimal digits: converted once, then laid out as the
// standard number text or as a template's field.
struct DecimalForm {
    enum class Kind { Zero, Digits, Infinite, NotANumber };
    Kind kind = Kind::Zero;
    bool negative = false;
    // The significant digits d1 … dn (n ≤ 16, no trailing zeros) and the
    // decimal exponent X of d1: |x| ≈ d1.d2…dn × 10^X.
    char digits[16] = {};
    int count = 0;
    int exponent = 0;
    // A whole number below 10^16: its text is all its digits, no point.
    bool whole = false;

    // The digit of weight 10^power, 0 beyond the digits.
    char digitAt(int power) const {
        const int k = exponent - power;  // 0-based index into digits
        return k >= 0 && k < count ? digits[k] : '0';
    }
};

void dropTrailingZeros(DecimalForm& d) {
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
}

// 5^0 … 5^44: m × 5^k with m below 2^24 stays below 2^128 up to k = 44.
constexpr int kMaxExactShift = 44;
constexpr std::array<UInt128, kMaxExactShift + 1> kPowersOfFive = [] {
    std::array<UInt128, kMaxExactShift + 1> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
    return p;
}();

// The number of decimal digits of n > 0: from its bit length (1233 / 4096
// is just above log10 2), then one comparison.
int digitCount(UInt128 n) {
    const int guess = (bitWidth(n) * 1233) >> 12;  // digits − 1 or digits
    return guess + (n >= kPowersOfTen[static_cast<std::size_t>(guess)] ? 1 : 0);
}

// The 16 significant digits of m × 2^-k (m > 0, 1 ≤ k ≤ 44), exactly: the
// value is the integer N = m × 5^k shifted k decimal places, and N fits 128
// bits.  Rounded to nearest, ties to even, on the integer.
void sixteenDigitsExactly(std::uint32_t m, int k, DecimalForm& d) {
    const UInt128 n = static_cast<UInt128>(m) * kPowersOfFive[static_cast<std::size_t>(k)];
    const int length = digitCount(n);
    d.exponent = length - 1 - k;
    std::uint64_t digits = 0;
    if (length <= 16) {
        digits = static_cast<std::uint64_t>(n) *
                 static_cast<std::uint64_t>(kPowersOfTen[16 - static_cast<std::size_t>(length)]);
    } else {
        const UInt128 unit = kPowersOfTen[static_cast<std::size_t>(length - 16)];
        const auto [whole, rest] = divideWithRemainder(n, unit);
        digits = static_cast<std::uint64_t>(whole);
        const UInt128 half = unit / 2;
        if (rest > half || (rest == half && (digits & 1U) != 0)) ++digits;
        if (digits == 10'000'000'000'000'000ULL) {  // rounded up to the next power of ten
            digits /= 10;
            ++d.exponent;
        }
    }
    // Exactly 16 digits: 10^15 ≤ digits < 10^16.
    std::to_chars(d.digits, d.digits + 16, digits);
    d.count = 16;
}

// Every float converts to double exactly.  Whole numbers below 10^16 are
// exact integers.  Any other value is rounded to 16 significant digits, to
// nearest with ties to even, on its exact binary value: in 128-bit integers
// where the value's binary point lies at most 44 places right of its last
// bit (every value from about 5e-7 to 10^16), by the library conversion
// otherwise; both are independent of the locale and of the floating-point
// rounding mode.
DecimalForm toDecimal(float x) {
    DecimalForm d;
    if (std::isnan(x)) {
        d.kind = DecimalForm::Kind::NotANumber;
        return d;
    }
    // A negative zero is written like a positive one.
    d.negative = std::signbit(x) && x != 0.0f;
    if (std::isinf(x)) {
        d.kind = DecimalForm::Kind::Infinite;
        return d;
    }
    if (x == 0.0f) return d;
    d.kind = DecimalForm::Kind::Digits;
    const double magnitude = std::fabs(static_cast<double>(x));

    if (magnitude < 1e16 && magnitude == std::floor(magnitude)) {
        d.whole = true;
        char text[16] = {};
        const auto end = std::to_chars(text, text + sizeof text, static_cast<std::uint64_t>(magnitude)).ptr;
        d.count = static_cast<int>(end - text);
        d.exponent = d.count - 1;
        for (int i = 0; i < d.count; ++i) d.digits[i] = text[i];
        dropTrailingZeros(d);
        return d;
    }

    // |x| = m × 2^-k: the significand with its hidden bit (none for a
    // denormal) and the place of the binary point, with trailing zero bits
    // dropped.
    const FloatParts parts = floatParts(x);
    std::uint32_t m = parts.significand;
    int k = -parts.exponent;
    const int zeros = std::min(std::countr_zero(m), std::max(k, 0));
    m >>= zeros;
    k -= zeros;
    if (k >= 1 && k <= kMaxExactShift) {
        sixteenDigitsExactly(m, k, d);
    } else {
        char sci[32];  // d.ddddddddddddddde-xxx
        const char* end = sci + scientificSixteenDigits(sci, sizeof sci, magnitude);
        const char* p = sci;
        for (; p != end && *p != 'e'; ++p) {
            if (*p != '.') d.digits[d.count++] = *p;
        }
        if (p != end) std::from_chars(p + (p[1] == '+' ? 2 : 1), end, d.exponent);
    }
    dropTrailingZeros(d);
    return d;
}

// A short text built in place: a standard number text (at most 24
// characters: sign, 16 digits, point, "E+038" and the trailing blank) or a
// field (at most the overflow form, one more).
class ShortText {
public:
    void put(char c) { chars_[length_++] = c; }
    void put(std::string_view s) {
        for (const char c : s) put(c);
    }
    void put(const char* s, std::size_t n) { put(std::string_view(s, n)); }
    void putBlanks(int n) {
        for (int i = 0; i < n; ++i) put(' ');
    }
    std::string_view view() const { return {chars_, length_}; }

private:
    char chars_[64];
    std::size_t length_ = 0;
};

ShortText standardText(const DecimalForm& d) {
    ShortText text;
    switch (d.kind) {
    case DecimalForm::Kind::NotANumber: text.put(" NaN "); return text;
    case DecimalForm::Kind::Infinite: text.put(d.negative ? "-Inf " : " Inf "); return text;
    case DecimalForm::Kind::Zero: text.put(" 0 "); return text;
    case DecimalForm::Kind::Digits: break;
    }
    text.put(d.negative ? '-' : ' ');
    // The digits from index `from` on, after a point; nothing when there
    // are none.
    auto putFraction = [&](int from) {
        if (from >= d.count) return;
        text.put('.');
        for (int i = from; i < d.count; ++i) text.put(d.digits[i]);
    };
    if (d.whole || (d.exponent >= 0 && d.exponent <= 15)) {
        for (int power = d.exponent; power >= 0; --power) text.put(d.digitAt(power));
        putFraction(d.exponent + 1);
    } else if (d.exponent == -1) {
        putFraction(0);  // no "0" in front of the point
    } else {
        text.put(d.digits[0]);
        putFraction(1);
        const int size = d.exponent < 0 ? -d.exponent : d.exponent;
        text.put('E');
        text.put(d.exponent < 0 ? '-' : '+');
        text.put(static_cast<char>('0' + size / 100));
        text.put(static_cast<char>('0' + size / 10 % 10));
        text.put(static_cast<char>('0' + size % 10));
    }
    text.put(' ');
    return text;
}

// The overflow form: the marker in place of the sign character's blank; a
// minus sign stays.
ShortText overflowField(const DecimalForm& d) {
    const ShortText standard = standardText(d);
    const std::string_view shown = standard.view();
    ShortText field;
    field.put('%');
    field.put(shown.substr(shown[0] == ' ' ? 1 : 0));
    return field;
}

// Adds one unit in the last place of the digit string, carrying leftwards.
// Returns true when the carry runs out of the first digit.
bool incrementDigits(char* digits, int length) {
    for (int i = length; i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

// The dialogue's templates have at most 5 integer positions and 6 decimals;
// these bounds keep any template inside the field's room.
constexpr int kMaxPositions = 16;
constexpr int kMaxDecimals = 16;

// The field of a value from the digits of its standard number text: the
// template rounds those decimal digits half up, not the binary value.
ShortText fieldFromDigits(const NumberTemplate& tmpl, const DecimalForm& d) {
    if (d.kind == DecimalForm::Kind::NotANumber || d.kind == DecimalForm::Kind::Infinite) return overflowField(d);
    const int positions = std::clamp(tmpl.integerPositions, 0, kMaxPositions);
    const int decimals = std::clamp(tmpl.decimals, 0, kMaxDecimals);
    // Below 10^-36 a value is too small to matter: an unsigned zero.
    const bool zero = d.kind == DecimalForm::Kind::Zero || d.exponent < -36;
    const bool negative = d.negative && !zero;

    // The digits of weight 10^(integerDigits − 1) down to 10^−decimals,
    // rounded half up on the first digit dropped.  The rounding can only add
    // an integer digit, so a value with more than the template's positions
    // overflows before it.
    int integerDigits = zero || d.exponent < 0 ? 0 : d.exponent + 1;
    if (integerDigits > positions) return overflowField(d);
    char kept[kMaxPositions + kMaxDecimals + 4];
    kept[0] = '0';  // room for a carry out of the first digit
    char* digits = kept + 1;
    const int length = integerDigits + decimals;
    for (int i = 0; i < length; ++i) digits[i] = zero ? '0' : d.digitAt(integerDigits - 1 - i);
    if (!zero && d.digitAt(-decimals - 1) >= '5' && incrementDigits(digits, length)) {
        digits = kept;
        digits[0] = '1';
        ++integerDigits;
    }
    if (integerDigits > positions) return overflowField(d);

    ShortText field;
    const int shown = (integerDigits == 0 ? 1 : integerDigits) + decimals + 2;
    field.putBlanks(positions + decimals + 2 - shown);
    field.put(negative ? '-' : '+');
    if (integerDigits == 0) {
        field.put('0');
    } else {
        field.put(digits, static_cast<std::size_t>(integerDigits));
    }
    field.put('.');
    field.put(digits + integerDigits, static_cast<std::size_t>(decimals));
    return field;
}

}  // namespace

std::string standardNumberText(Real x) { return std::string(standardText(toDecimal(x.value())).view()); }

std::string formatNumber(const NumberTemplate& tmpl, Real value) {
    return std::string(fieldFromDigits(tmpl, toDecimal(value.value())).view());
}

}  // namespace drill
