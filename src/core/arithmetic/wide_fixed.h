// 128-bit fixed-point numbers for the quick path of the correctly rounded
// functions: a value is a Wide read with a stated number of fraction bits
// (Q1.127: one whole bit, Q0.128: none).  Sums wrap modulo 2^128, so a
// signed quantity is held in two's complement where a formula needs it.
#pragma once

#include "drillcalc/uint128.h"

namespace drill::rounded {

using Wide = UInt128;

// floor(a × b / 2^128), less than the exact quotient by under 3 units of
// the last place: the product of the low halves and the low halves of the
// cross products are left out.
inline Wide multiplyHigh(Wide a, Wide b) noexcept {
    const Wide hh = UInt128::product(a.high(), b.high());
    const Wide hl = UInt128::product(a.high(), b.low());
    const Wide lh = UInt128::product(a.low(), b.high());
    return hh + hl.high() + lh.high();
}

}  // namespace drill::rounded
