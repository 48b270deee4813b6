// The grammar of a typed number, and reading numbers from a typed line:
// every value the engineer gives the calculator is read this way, in the
// dialogue and on the study command's command line alike.
//
//     LineValues values{line.text()};
//     data.Np = nextInputValue(values);   // the store may fault (1E39)
//     data.Dc = nextInputValue(values);
//
// Nothing typed is ever refused: a missing, empty or unreadable value reads
// as 0, and values beyond those a step takes are dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "drillcalc/arithmetic.h"

namespace drill {

// The result of reading one number from a text.
struct ParsedNumber {
    Ext value;            // 0 unless `valid`
    std::size_t end = 0;  // where reading stopped
    bool valid = false;
};

// Reads one number from `text` at `pos`: a decimal number (sign, digits,
// point, fraction digits, exponent with E or D) or, after "&", a 16-bit
// whole number in hexadecimal (&H), octal (&O, &Q, or & and a digit) or
// binary (&B).  An invalid field reads as 0 but still consumes what was
// read of it.
ParsedNumber parseNumber(std::string_view text, std::size_t pos);

// A decimal number exactly as its text gives it: ±mantissa × 10^scale.
// The grammar's limits hold: at most 18 mantissa digits, exact in the
// 64-bit significand of an extended value, and a scale within ±306, so
// that the value lies far inside the extended range.
constexpr int kDecimalNumberDigits = 18;
constexpr int kDecimalNumberScale = 306;
struct DecimalNumber {
    bool negative = false;
    std::uint64_t mantissa = 0;
    int scale = 0;
};

// The decimal number that `text` is, as a whole (nothing before or after
// it), or nothing: also for the "&" forms, which are whole numbers.
std::optional<DecimalNumber> wholeDecimalNumber(std::string_view text);

// A typed line and how far its values have been read; the read position
// only moves forward.
struct LineValues {
    std::string_view text;
    std::size_t readPosition = 0;
};

// The next value of the line: blanks, one number, blanks, and at most one
// comma with the blanks after it.  0 where the line has no readable number.
// Blanks are the blank, the tab and the line feed.
Ext nextInputValue(LineValues& line);

}  // namespace drill
