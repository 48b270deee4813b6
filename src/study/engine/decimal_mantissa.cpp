/*
 * Scales signed mantissas by powers of ten and writes magnitudes as decimal digits.
 */
#include "decimal_mantissa.h"

namespace drill::study {

std::optional<UInt128> scaled(UInt128 m, int k) {
    for (int i = 0; i < k; ++i) {
        // Tested before multiplying, so no product passes 10^36, whichever the sign.
        if (magnitude(m) > kLargestMantissa / 10) return std::nullopt;
        m *= 10;
    }
    return m;
}

std::string digitsOf(UInt128 v) {
    char digits[40];  // the 39 digits of 2^128 at most
    char* first = digits + sizeof digits;
    // The body runs once even for 0, which gives "0".
    do {
        *--first = static_cast<char>('0' + static_cast<int>(v % 10));
        v /= 10;
    } while (v != 0);
    return std::string(first, digits + sizeof digits);
}

}  // namespace drill::study
