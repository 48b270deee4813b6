// A typed decimal number converted to the nearest extended value: exactly,
// with whole numbers of any length where the powers of ten are not exact,
// so that it is the same value on every machine, whatever its C library
// does, and however many digits the text has.
#pragma once

#include <cstdint>
#include <string_view>

#include "drillcalc/extended_format.h"

namespace drill {

// mantissa × 10^scale (|scale| <= 400) rounded once to extended: inside
// ±27 by one multiplication or division by an exact power of ten, beyond
// by the exact conversion below.
ExtendedFormat decimalValue(std::uint64_t mantissa, int scale);

// digits × 10^scale rounded to nearest, ties to even, anywhere in the
// extended range: a denormal below its normal part, 0 below half the least
// denormal, infinity beyond the largest value.  `digits` are decimal
// digits, the first of them not 0, as many as the text has.
ExtendedFields nearestExtended(std::string_view digits, std::int64_t scale);

}  // namespace drill
