// Reals as the tests name them: the value a typed number is stored as, and
// the bit pattern of a stored value.
#pragma once

#include <bit>
#include <cstdint>

#include "drillcalc/arithmetic.h"

namespace drill::testing {

// A value as the input line would hold it: the nearest Real.
inline Real typed(double value) { return storeAsReal(Ext(value)); }

inline std::uint32_t bits(Real r) { return std::bit_cast<std::uint32_t>(r.value()); }

// The Real with the given bit pattern, including the denormals, infinities
// and NaNs that no store produces.
inline Real fromBits(std::uint32_t pattern) { return Real::fromFloat(std::bit_cast<float>(pattern)); }

}  // namespace drill::testing
