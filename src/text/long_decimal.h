// Decimal numbers of any length, as the study command reads its values and
// files: a number that a program wrote with all the digits it had (the 17
// of a double, 25, 400) is read correctly rounded, not refused.  The
// dialogue's fields keep the grammar of number_grammar.h, with its limits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "drillcalc/extended_format.h"
#include "number_grammar.h"

namespace drill {

// ±digits × 10^scale exactly, the digits without leading or trailing zeros
// (none for a zero).  An exponent beyond ±10^15 is held as ±10^15: far
// beyond the extended range either way.
struct LongDecimal {
    bool negative = false;
    std::string digits;
    std::int64_t scale = 0;
};

struct LongDecimalScan {
    LongDecimal number;
    std::size_t end = 0;  // where the number ends
    bool valid = false;   // at least one digit
};

// The decimal number that starts at `pos`: sign, digits, point, fraction
// digits, and an exponent letter (E or D) with its sign and digits.  A
// letter that no digit follows (with or without a sign) is no exponent: the
// number ends before it, so that a unit may follow (30deg).
LongDecimalScan scanLongDecimal(std::string_view text, std::size_t pos);

// The extended value nearest the number, ties to even: exactly what the
// dialogue reads for the same digits where it reads them, ±infinity beyond
// the extended range, ±0 below it.
ExtendedFormat nearestValue(const LongDecimal& d);

// The number as the grammar's decimal number (at most 18 digits, the scale
// within ±306), or nothing when it has more digits or a scale beyond.
std::optional<DecimalNumber> asDecimalNumber(const LongDecimal& d);

}  // namespace drill
