#include "console/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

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

// Every float converts to double exactly.  Whole numbers below 10^16 are
// exact integers; any other value is rounded to 16 significant digits, to
// nearest with ties to even, by the library conversion, which works on the
// exact binary value and is independent of the locale and of the
// floating-point rounding mode.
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

    char sci[32];  // d.ddddddddddddddde-xxx
    const auto end = std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific, 15).ptr;
    const char* p = sci;
    for (; p != end && *p != 'e'; ++p) {
        if (*p != '.') d.digits[d.count++] = *p;
    }
    if (p != end) std::from_chars(p + (p[1] == '+' ? 2 : 1), end, d.exponent);
    dropTrailingZeros(d);
    return d;
}

// A standard number text is at most 24 characters: sign, 16 digits, point,
// "E+038" and the trailing blank.
class ShortText {
public:
    void put(char c) { chars_[length_++] = c; }
    void put(std::string_view s) {
        for (const char c : s) put(c);
    }
    std::string_view view() const { return {chars_, length_}; }

private:
    char chars_[32];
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
std::string overflowField(const DecimalForm& d) {
    const ShortText text = standardText(d);
    const std::string_view shown = text.view();
    std::string field = "%";
    field.append(shown.substr(shown[0] == ' ' ? 1 : 0));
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

// The field of a value from the digits of its standard number text: the
// template rounds those decimal digits half up, not the binary value.
std::string fieldFromDigits(const NumberTemplate& tmpl, const DecimalForm& d) {
    if (d.kind == DecimalForm::Kind::NotANumber || d.kind == DecimalForm::Kind::Infinite) return overflowField(d);
    const int decimals = tmpl.decimals;
    // Below 10^-36 a value is too small to matter: an unsigned zero.
    const bool zero = d.kind == DecimalForm::Kind::Zero || d.exponent < -36;
    const bool negative = d.negative && !zero;

    // The digits of weight 10^(integerDigits − 1) down to 10^−decimals, and
    // the first digit dropped, which rounds them half up.
    int integerDigits = zero || d.exponent < 0 ? 0 : d.exponent + 1;
    char kept[64];
    kept[0] = '0';  // room for a carry out of the first digit
    char* digits = kept + 1;
    const int length = integerDigits + decimals;
    for (int i = 0; i < length; ++i) digits[i] = zero ? '0' : d.digitAt(integerDigits - 1 - i);
    if (!zero && d.digitAt(-decimals - 1) >= '5' && incrementDigits(digits, length)) {
        digits = kept;
        digits[0] = '1';
        ++integerDigits;
    }
    if (integerDigits > tmpl.integerPositions) return overflowField(d);

    std::string field;
    const int width = tmpl.width();
    const int shown = (integerDigits == 0 ? 1 : integerDigits) + decimals + 2;
    field.reserve(static_cast<std::size_t>(width > shown ? width : shown));
    if (width > shown) field.append(static_cast<std::size_t>(width - shown), ' ');
    field += negative ? '-' : '+';
    if (integerDigits == 0) {
        field += '0';
    } else {
        field.append(digits, static_cast<std::size_t>(integerDigits));
    }
    field += '.';
    field.append(digits + integerDigits, static_cast<std::size_t>(decimals));
    return field;
}

}  // namespace

std::string standardNumberText(Real x) { return std::string(standardText(toDecimal(x.value())).view()); }

std::string formatNumber(const NumberTemplate& tmpl, Real value) {
    return fieldFromDigits(tmpl, toDecimal(value.value()));
}

void printValueLine(Console& console, const NumberTemplate& tmpl, std::span<const Real> values) {
    for (const Real value : values) console.writeItem(formatNumber(tmpl, value));
    console.lineBreak();
}

void printValueLine(Console& console, const NumberTemplate& tmpl, std::initializer_list<Real> values) {
    printValueLine(console, tmpl, std::span<const Real>(values.begin(), values.size()));
}

}  // namespace drill
