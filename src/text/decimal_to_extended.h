// A typed decimal number far outside the exactly representable powers of
// ten, converted to the nearest extended value with whole numbers of any
// length: the same value on every machine, whatever its C library does.
#pragma once

#include <cstdint>

#include "drillcalc/extended_format.h"

namespace drill {

// mantissa × 10^scale (mantissa > 0, |scale| <= 400) rounded to nearest,
// ties to even.
ExtendedFields nearestExtended(std::uint64_t mantissa, int scale);

}  // namespace drill
