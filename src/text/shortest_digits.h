// The digits of a shortest number text, for a standard library without the
// floating-point conversions of <charconv>: the shortest decimal that reads
// back as a float found exactly in whole-number arithmetic, and the layout
// std::to_chars gives a number's digits.  Compiled everywhere, so that the
// tests hold both against std::to_chars where it is there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// Appends the shortest significant `digits` ("15") of the positive finite
// `magnitude`, whose first stands at the power of ten `exponent` (-2 for
// 0.015), as std::to_chars lays out a shortest number: fixed or scientific
// ("1.5e-02"), whichever is shorter, fixed when both are as long; a whole
// number in the fixed form with the digits of its exact value (152383168,
// not 152383170: as long, and exact).
void appendDigitsLaidOut(std::string& out, std::string_view digits, int exponent, double magnitude);

}  // namespace drill
