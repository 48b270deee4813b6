// Sine, cosine, 2^t and log2, each correctly rounded to the extended format
// (to nearest, ties to even: the extended value nearest the exact result).
// A correctly rounded result depends on nothing but the argument, so every
// build, with the hardware format or the software one, on any machine,
// forms the same bits from the same argument.
//
// Each function first evaluates its result with about 120 correct bits from
// tables and a short series in 128-bit fixed point; when those bits leave
// the rounding in doubt (about once in 2^47 arguments) it evaluates again
// with 256, 512 and then 1152 bits (exact_path.h).
#pragma once

#include "drillcalc/extended_format.h"

namespace drill::rounded {

// sin r and cos r for a finite r (the caller reduces the argument).
ExtendedFormat sine(ExtendedFormat r);
ExtendedFormat cosine(ExtendedFormat r);
// 2^t for a finite |t| < 2048 (the caller tests the limits).
ExtendedFormat twoToThe(ExtendedFormat t);
// log2 b for b > 0; a value that is not a number comes back as it is.
ExtendedFormat logTwo(ExtendedFormat b);

}  // namespace drill::rounded
