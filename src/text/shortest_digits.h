// The shortest number texts for a standard library without the
// floating-point conversions of <charconv>: the shortest decimal that reads
// back as a float found exactly in whole-number arithmetic, any other
// number's digits from the C library's printf, laid out as std::to_chars
// lays them out.  Compiled everywhere, so that the tests hold it against
// std::to_chars where it is there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace drill {

// A decimal number: digits × 10^exponent.
struct DecimalDigits {
    std::uint64_t digits;
    int exponent;
};

// The decimal with the fewest digits that reads back as the positive finite
// `value` (the one nearest to it when there are several, and of two as near
// the one with an even last digit): what std::to_chars writes.  Computed in
// 128-bit whole numbers, which hold the scaled bounds of every float from
// 2^-73 (about 1.06e-22) up; nothing for smaller ones (the caller then
// finds the digits another way).
std::optional<DecimalDigits> shortestFloatDigits(float value);

// The shortest number text of `value`, as std::to_chars writes it: the
// shortest digits in fixed or scientific form ("1.5e-02"), whichever is
// shorter, fixed when both are as long, a whole number in the fixed form
// with the digits of its exact value; "inf" and "nan" with their signs.
void appendShortestWithoutCharconv(std::string& out, float value);
void appendShortestWithoutCharconv(std::string& out, double value);

}  // namespace drill
