#include "number_grammar.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "decimal_to_extended.h"

namespace drill {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isSign(char c) { return c == '+' || c == '-'; }
bool isExponentLetter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

std::size_t skipBlanks(std::string_view text, std::size_t pos) {
    while (pos < text.size() && isBlank(text[pos])) ++pos;
    return pos;
}

ParsedNumber invalidUpTo(std::size_t end) { return ParsedNumber{Ext(0), end, false}; }

// The limit of the exponent as typed, besides the decimal number's own
// limits (number_grammar.h).
constexpr int kMaxExponent = 324;

// What a decimal field says, and where reading it stopped.
struct DecimalScan {
    DecimalNumber number;
    std::size_t end = 0;
    bool valid = false;
};

DecimalScan scanDecimal(std::string_view text, std::size_t pos) {
    auto invalid = [](std::size_t end) { return DecimalScan{DecimalNumber{}, end, false}; };
    const std::size_t n = text.size();
    std::size_t i = pos;
    bool negative = false;
    if (i < n && isSign(text[i])) negative = text[i++] == '-';

    std::uint64_t mantissa = 0;
    int digitCount = 0;
    int fractionDigits = 0;
    auto takeDigits = [&](int& counted) {
        while (i < n && isDigit(text[i])) {
            // Beyond 18 digits the field is invalid anyway; stop accumulating
            // so the mantissa cannot wrap.
            if (digitCount < kDecimalNumberDigits) mantissa = mantissa * 10 + static_cast<unsigned>(text[i] - '0');
            ++digitCount;
            ++counted;
            ++i;
        }
    };
    int integerDigits = 0;
    takeDigits(integerDigits);
    if (i < n && text[i] == '.') {
        ++i;
        takeDigits(fractionDigits);
    }

    int exponent = 0;
    if (i < n && isExponentLetter(text[i])) {
        ++i;
        bool negativeExponent = false;
        if (i < n && isSign(text[i])) negativeExponent = text[i++] == '-';
        // An exponent letter needs a digit; without one, reading stops at the
        // character before the one that ended it (the letter or its sign).
        if (i >= n || !isDigit(text[i])) return invalid(i - 1);
        while (i < n && isDigit(text[i])) {
            if (exponent <= kMaxExponent) exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (negativeExponent) exponent = -exponent;
    }

    if (digitCount == 0 || digitCount > kDecimalNumberDigits) return invalid(i);
    if (exponent > kMaxExponent || exponent < -kMaxExponent) return invalid(i);
    const int scale = exponent - fractionDigits;
    if (scale > kDecimalNumberScale || scale < -kDecimalNumberScale) return invalid(i);

    return DecimalScan{DecimalNumber{negative, mantissa, scale}, i, true};
}

ParsedNumber parseDecimal(std::string_view text, std::size_t pos) {
    const DecimalScan scan = scanDecimal(text, pos);
    if (!scan.valid) return invalidUpTo(scan.end);
    const DecimalNumber& d = scan.number;
    const ExtendedFormat magnitude = decimalValue(d.mantissa, d.scale);
    return ParsedNumber{Ext(d.negative ? -magnitude : magnitude), scan.end, true};
}

int radixDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 99;
}

// "&" with a base letter (H, O, Q, B) or directly an octal digit: a 16-bit
// pattern read as a signed whole number.
ParsedNumber parseRadix(std::string_view text, std::size_t pos) {
    const std::size_t n = text.size();
    std::size_t i = pos + 1;  // past the "&"
    int base = 8;
    if (i < n) {
        switch (text[i]) {
        case 'H':
        case 'h':
            base = 16;
            ++i;
            break;
        case 'O':
        case 'o':
        case 'Q':
        case 'q':
            base = 8;
            ++i;
            break;
        case 'B':
        case 'b':
            base = 2;
            ++i;
            break;
        default: break;  // a digit goes on in octal; anything else has none
        }
    }
    constexpr std::uint32_t kLargest = 0xFFFF;
    std::uint32_t bits = 0;
    int digitCount = 0;
    bool tooLarge = false;
    while (i < n && radixDigitValue(text[i]) < base) {
        bits = bits * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(radixDigitValue(text[i]));
        if (bits > kLargest) {
            tooLarge = true;
            bits = kLargest;  // keeps reading the digits without wrapping
        }
        ++digitCount;
        ++i;
    }
    if (digitCount == 0 || tooLarge) return invalidUpTo(i);
    const int whole = bits >= 0x8000 ? static_cast<int>(bits) - 0x10000 : static_cast<int>(bits);
    return ParsedNumber{Ext(whole), i, true};
}

}  // namespace

ParsedNumber parseNumber(std::string_view text, std::size_t pos) {
    if (pos > text.size()) pos = text.size();
    if (pos < text.size() && text[pos] == '&') return parseRadix(text, pos);
    return parseDecimal(text, pos);
}

std::optional<DecimalNumber> wholeDecimalNumber(std::string_view text) {
    if (!text.empty() && text.front() == '&') return std::nullopt;
    const DecimalScan scan = scanDecimal(text, 0);
    if (!scan.valid || scan.end != text.size()) return std::nullopt;
    return scan.number;
}

Ext nextInputValue(LineValues& line) {
    const std::string_view text = line.text;
    const ParsedNumber number = parseNumber(text, skipBlanks(text, line.readPosition));
    std::size_t pos = skipBlanks(text, number.end);
    if (pos < text.size() && text[pos] == ',') pos = skipBlanks(text, pos + 1);
    line.readPosition = pos;
    return number.value;
}

}  // namespace drill
