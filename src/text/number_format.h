// Number templates: how a Real is printed in a fixed-width field (the
// dialogue's own templates are in its report_templates.h).
//
// A template "+####.#####" asks for a sign in front of every value, a number
// of integer positions (the "#" before the point) and a number of decimals
// (those after it); the field is integer positions + decimals + 2 wide.
//
// A value reaches its field by way of the digits of its standard number
// text (see standardNumberText): the exact stored value is converted once to
// 16 significant digits, and those digits are then rounded half up to the
// template's decimals.  A value is therefore rounded twice, and the second
// rounding goes half up, so 0.015625 with five decimals prints as 0.01563.
//
// A value whose integer part needs more positions than the template has is
// printed as "%" followed by its standard number text, as long as that text
// is: such a field is wider than the template and may push the rest of a
// value line onto the next console line.
#pragma once

#include <string>

#include "drillcalc/arithmetic.h"

namespace drill {

struct NumberTemplate {
    int integerPositions;  // "#" before the point
    int decimals;          // "#" after the point

    // The field width: sign, integer positions, point, decimals.
    constexpr int width() const { return integerPositions + decimals + 2; }
};

// The standard number text of x: a sign character (a blank for a positive
// value or zero, "-" for a negative value), the digits, and one trailing
// blank.  Whole numbers below 10^16 are written in full ("1500"); any other
// value is the exact stored value rounded to 16 significant digits, ties to
// even, laid out as "123456.703125", ".1000000014901161",
// "5.000000074505806E-002" or "1.000000020040877E+020", with trailing zeros
// (and a point left with no digits) removed.
//
// A stored Real is never an infinity or NaN; should one arrive, it is
// written as " Inf ", "-Inf " or " NaN ".
//
// The program writes it only inside the overflow form of a field; on its
// own it is a test seam, for the tests of the digits every field starts
// from.
std::string standardNumberText(Real x);

// The field text of `value` under `tmpl`: blanks, then the sign ("+" or
// "-") directly in front of the digits, W characters in all; or the
// overflow form "%" + standard number text without its leading blank.
// A magnitude below 10^-36 (after the rounding to 16 digits) prints as +0;
// a negative value whose rounded digits are all zero keeps its "-".
std::string formatNumber(const NumberTemplate& tmpl, Real value);

}  // namespace drill
