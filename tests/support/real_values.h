// Reals as the tests name them: the value a typed number is stored as, and
// the bit pattern of a stored value.
#pragma once

#include <bit>
#include <charconv>
#include <cstdint>
#include <string>

#include "drillcalc/arithmetic.h"

namespace drill::testing {

// A value as the input line would hold it: the nearest Real.
inline Real typed(double value) { return storeAsReal(Ext(value)); }

inline std::uint32_t bits(Real r) { return std::bit_cast<std::uint32_t>(r.value()); }

// The Real with the given bit pattern, including the denormals, infinities
// and NaNs that no store produces.
inline Real fromBits(std::uint32_t pattern) { return Real::fromFloat(std::bit_cast<float>(pattern)); }

// The significant digits of a number's text, without the zeros that lead
// or trail them: "1.2500e-03" gives "125".
inline std::string significantDigits(const std::string& text) {
    std::string digits;
    for (const char c : text.substr(0, text.find_first_of("eE"))) {
        if ((c >= '1' && c <= '9') || (c == '0' && !digits.empty())) digits += c;
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return digits;
}

// The value's nearest text of `digits` significant digits.
inline std::string withDigits(double value, int digits) {
    char buffer[64];
    return {buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits).ptr};
}

}  // namespace drill::testing
