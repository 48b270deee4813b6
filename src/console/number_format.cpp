#include "console/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace drill {

namespace {

// A standard number text is at most 24 characters: sign, 16 digits, point,
// "E+038" and the trailing blank.
class ShortText {
public:
    void put(char c) { chars_[length_++] = c; }
    void put(std::string_view s) {
        for (char c : s) put(c);
    }
    std::string_view view() const { return {chars_, length_}; }

private:
    char chars_[32];
    std::size_t length_ = 0;
};

void putWhole(ShortText& out, std::uint64_t n) {
    char reversed[20];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (count > 0) out.put(reversed[--count]);
}

// The digits d1 … d16 of `magnitude` rounded to 16 significant digits, to
// nearest with ties to even, and the decimal exponent of d1.  The library
// conversion works on the exact binary value, independent of the locale and
// of the floating-point rounding mode.
int sixteenDigits(double magnitude, char (&digits)[16]) {
    char sci[32];  // d.ddddddddddddddde-xxx
    const auto result = std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific, 15);
    const char* p = sci;
    int count = 0;
    for (; p != result.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9' && count < 16) digits[count++] = *p;
    }
    while (count < 16) digits[count++] = '0';
    int exponent = 0;
    if (p != result.ptr) std::from_chars(p + (p[1] == '+' ? 2 : 1), result.ptr, exponent);
    return exponent;
}

ShortText buildStandardText(float x) {
    ShortText text;
    if (std::isnan(x)) {
        text.put(" NaN ");
        return text;
    }
    // A negative zero is written like a positive one.
    const bool negative = std::signbit(x) && x != 0.0f;
    text.put(negative ? '-' : ' ');
    if (std::isinf(x)) {
        text.put("Inf ");
        return text;
    }
    // Every float converts to double exactly.
    const double magnitude = std::fabs(static_cast<double>(x));
    if (magnitude < 1e16 && magnitude == std::floor(magnitude)) {
        putWhole(text, static_cast<std::uint64_t>(magnitude));
        text.put(' ');
        return text;
    }

    char digits[16];
    const int exponent = sixteenDigits(magnitude, digits);
    // One past the last digit worth writing: trailing zeros after the point
    // are dropped, but never a digit in front of it.
    auto significantEnd = [&digits](int firstAfterPoint) {
        int end = 16;
        while (end > firstAfterPoint && digits[end - 1] == '0') --end;
        return end;
    };
    auto putFraction = [&](int from) {
        const int end = significantEnd(from);
        if (end == from) return;
        text.put('.');
        for (int i = from; i < end; ++i) text.put(digits[i]);
    };

    if (exponent >= 0 && exponent <= 15) {
        for (int i = 0; i <= exponent; ++i) text.put(digits[i]);
        putFraction(exponent + 1);
    } else if (exponent == -1) {
        putFraction(0);  // no "0" in front of the point
    } else {
        text.put(digits[0]);
        putFraction(1);
        const int size = std::abs(exponent);
        text.put('E');
        text.put(exponent < 0 ? '-' : '+');
        text.put(static_cast<char>('0' + size / 100));
        text.put(static_cast<char>('0' + size / 10 % 10));
        text.put(static_cast<char>('0' + size % 10));
    }
    text.put(' ');
    return text;
}

// The overflow form: the marker in place of the sign character's blank; a
// minus sign stays.
std::string overflowField(std::string_view standardText) {
    std::string field = "%";
    field.append(standardText.substr(standardText[0] == ' ' ? 1 : 0));
    return field;
}

// Adds one unit in the last place of the digit string, carrying leftwards.
// Returns true when the carry runs out of the first digit.
bool incrementDigits(std::string& digits) {
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

// The field, read back from the standard number text: the template works
// on the decimal digits that text shows, not on the binary value.
std::string fieldFromStandardText(const NumberTemplate& tmpl, std::string_view text) {
    const int positions = std::max(tmpl.integerPositions, 0);
    const int decimals = std::max(tmpl.decimals, 0);

    bool negative = text[0] == '-';
    std::string digits;  // D: every digit of the text, point removed
    digits.reserve(64 + static_cast<std::size_t>(decimals));
    int integerDigits = 0;   // I: digits in front of the point
    int fractionDigits = 0;  // Fd: digits after it
    bool afterPoint = false;
    std::size_t pos = 1;
    for (; pos < text.size() && text[pos] != ' ' && text[pos] != 'E'; ++pos) {
        const char c = text[pos];
        if (c == '.') {
            afterPoint = true;
        } else if (c >= '0' && c <= '9') {
            digits += c;
            ++(afterPoint ? fractionDigits : integerDigits);
        } else {
            return overflowField(text);  // not a number at all: no field can hold it
        }
    }
    int exponent = 0;
    if (pos < text.size() && text[pos] == 'E') {
        ++pos;
        const bool negativeExponent = pos < text.size() && text[pos] == '-';
        if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) ++pos;
        for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
            exponent = exponent * 10 + (text[pos] - '0');
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (digits.empty()) return overflowField(text);

    if (exponent < -36) {
        // Too small to matter: an unsigned zero.
        digits = "0";
        integerDigits = 1;
        fractionDigits = 0;
        negative = false;
    } else if (exponent != 0) {
        integerDigits += exponent;
        fractionDigits -= exponent;
        if (integerDigits < 0) {
            digits.insert(0, static_cast<std::size_t>(-integerDigits), '0');
            integerDigits = 0;
        }
        if (fractionDigits < 0) {
            digits.append(static_cast<std::size_t>(-fractionDigits), '0');
            fractionDigits = 0;
        }
    }

    if (fractionDigits < decimals) {
        digits.append(static_cast<std::size_t>(decimals - fractionDigits), '0');
    } else if (fractionDigits > decimals) {
        // Half up on the first digit dropped.
        const std::size_t kept = static_cast<std::size_t>(integerDigits) + static_cast<std::size_t>(decimals);
        const bool roundUp = digits[kept] >= '5';
        digits.resize(kept);
        if (roundUp && incrementDigits(digits)) ++integerDigits;
    }

    if (integerDigits > positions) return overflowField(text);

    std::string field;
    field.reserve(static_cast<std::size_t>(tmpl.width()) + 2);
    field += negative ? '-' : '+';
    if (integerDigits == 0) {
        field += '0';
    } else {
        field.append(digits, 0, static_cast<std::size_t>(integerDigits));
    }
    field += '.';
    field.append(digits, static_cast<std::size_t>(integerDigits), static_cast<std::size_t>(decimals));
    const auto width = static_cast<std::size_t>(std::max(tmpl.width(), 0));
    if (field.size() < width) field.insert(0, width - field.size(), ' ');
    return field;
}

}  // namespace

std::string standardNumberText(Real x) { return std::string(buildStandardText(x.value()).view()); }

std::string formatNumber(const NumberTemplate& tmpl, Real value) {
    const ShortText text = buildStandardText(value.value());
    return fieldFromStandardText(tmpl, text.view());
}

void printValueLine(Console& console, const NumberTemplate& tmpl, std::span<const Real> values) {
    for (const Real value : values) console.writeItem(formatNumber(tmpl, value));
    console.lineBreak();
}

void printValueLine(Console& console, const NumberTemplate& tmpl, std::initializer_list<Real> values) {
    printValueLine(console, tmpl, std::span<const Real>(values.begin(), values.size()));
}

}  // namespace drill
