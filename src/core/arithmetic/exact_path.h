// The functions of rounded_functions.h evaluated with 256, 512 and then
// 1152 bits, until the rounding of the result is beyond doubt: what the
// quick evaluation falls back on for the rare argument whose result lies
// too close to a halfway point between two extended values.
#pragma once

#include "drillcalc/extended_format.h"

namespace drill::rounded {

enum class Function { sine, cosine, twoToThe, logTwo };

// The correctly rounded result for an argument that the quick evaluation
// takes (finite, not zero, within the function's range, and for log2
// positive and not a power of two; for 2^t not a whole number).
ExtendedFields exactly(Function f, ExtendedFields argument);

}  // namespace drill::rounded
