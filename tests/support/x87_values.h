// Extended values written as long double literals, for the tests of either
// format on x86, where long double is the x87 format: the literal's bytes
// are the value's fields whichever type carries the build's arithmetic.
#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>

#include "drillcalc/extended_format.h"

static_assert(LDBL_MANT_DIG == 64, "the unit tests take their extended values from x87 long double literals");

namespace drill::testing {

// The x87 layout: the significand in the first eight bytes, the sign and
// the biased exponent in the next two.
inline ExtendedFields x87Fields(long double v) {
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&significand, &v, sizeof significand);
    std::memcpy(&signExponent, reinterpret_cast<const unsigned char*>(&v) + 8, sizeof signExponent);
    return {(signExponent & 0x8000U) != 0, signExponent & 0x7FFF, significand};
}

inline long double x87FromFields(ExtendedFields f) {
    long double v = 0.0L;
    const auto signExponent =
        static_cast<std::uint16_t>((f.negative ? 0x8000U : 0U) | static_cast<unsigned>(f.biasedExponent));
    std::memcpy(&v, &f.significand, sizeof f.significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &signExponent, sizeof signExponent);
    return v;
}

inline ExtendedFormat x87(long double v) { return extended::packed(x87Fields(v)); }

inline long double asLongDouble(ExtendedFormat x) { return x87FromFields(extended::fieldsOf(x)); }

// The same sign, exponent and significand: tells apart the two zeros and
// compares values that are not numbers by their payloads.
inline bool sameBits(long double a, long double b) {
    const ExtendedFields fa = x87Fields(a);
    const ExtendedFields fb = x87Fields(b);
    return fa.negative == fb.negative && fa.biasedExponent == fb.biasedExponent && fa.significand == fb.significand;
}

}  // namespace drill::testing
