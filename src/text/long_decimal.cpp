/*
 * Scans a decimal number of any length into digits and a scale, then rounds it to an extended
 * value. The scan drops leading and trailing zeros and adjusts the scale to match, so a short
 * number written with many zeros still fits DecimalNumber. Rounding tries that form first and
 * turns to the long conversion only when it does not fit.
 */
#include "long_decimal.h"

#include "decimal_to_extended.h"

namespace drill {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSign(char c) { return c == '+' || c == '-'; }
bool isExponentLetter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

constexpr std::int64_t kHeldExponent = 1'000'000'000'000'000;  // 10^15

}  // namespace

LongDecimalScan scanLongDecimal(std::string_view text, std::size_t pos) {
    LongDecimalScan scan;
    const std::size_t n = text.size();
    std::size_t i = pos;
    if (i < n && isSign(text[i])) scan.number.negative = text[i++] == '-';
    std::string& digits = scan.number.digits;
    std::int64_t fractionDigits = 0;
    bool anyDigit = false;
    auto takeDigits = [&](bool fraction) {
        for (; i < n && isDigit(text[i]); ++i) {
            anyDigit = true;
            if (fraction) ++fractionDigits;
            // The zero is dropped but already counted as a fraction digit: 0.005 keeps "5" with
            // fractionDigits 3, hence scale -3.
            if (digits.empty() && text[i] == '0') continue;  // a leading zero
            digits += text[i];
        }
    };
    takeDigits(false);
    if (i < n && text[i] == '.') {
        ++i;
        takeDigits(true);
    }
    if (!anyDigit) {
        scan.end = i;
        return scan;
    }
    std::int64_t exponent = 0;
    if (i < n && isExponentLetter(text[i])) {
        // Looks ahead with j; i moves past the letter only once a digit is found.
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < n && isSign(text[j])) negativeExponent = text[j++] == '-';
        if (j < n && isDigit(text[j])) {
            for (; j < n && isDigit(text[j]); ++j) {
                // Further digits are consumed but not added, so the exponent stays below 10^16 and
                // cannot overflow.
                if (exponent < kHeldExponent) exponent = exponent * 10 + (text[j] - '0');
            }
            if (exponent > kHeldExponent) exponent = kHeldExponent;
            if (negativeExponent) exponent = -exponent;
            i = j;
        }
    }
    // The trailing zeros into the scale.
    const std::size_t last = digits.find_last_not_of('0');
    // 1200 keeps "12" and gives scale 2.
    const std::size_t zeros = last == std::string::npos ? digits.size() : digits.size() - last - 1;
    digits.resize(digits.size() - zeros);
    scan.number.scale = digits.empty() ? 0 : exponent - fractionDigits + static_cast<std::int64_t>(zeros);
    scan.end = i;
    scan.valid = true;
    return scan;
}

ExtendedFormat nearestValue(const LongDecimal& d) {
    // A zero, without digits, is a decimal number of the grammar.
    const std::optional<DecimalNumber> small = asDecimalNumber(d);
    const ExtendedFormat magnitude =
        small ? decimalValue(small->mantissa, small->scale) : extended::packed(nearestExtended(d.digits, d.scale));
    // The sign goes on after rounding, which ties to even leave symmetric.
    return d.negative ? -magnitude : magnitude;
}

std::optional<DecimalNumber> asDecimalNumber(const LongDecimal& d) {
    // Checked first, so that the mantissa fits 64 bits and the scale an int.
    if (d.digits.size() > static_cast<std::size_t>(kDecimalNumberDigits) || d.scale > kDecimalNumberScale ||
        d.scale < -kDecimalNumberScale) {
        return std::nullopt;
    }
    std::uint64_t mantissa = 0;
    for (const char c : d.digits) mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
    return DecimalNumber{d.negative, mantissa, static_cast<int>(d.scale)};
}

}  // namespace drill
