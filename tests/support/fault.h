// What fault a step raises.
#pragma once

#include "console/real_arith.h"

namespace drill::testing {

// The error number of the arithmetic fault that `step` raises, or 0 if none.
template <typename Step>
int errorNumberOf(Step&& step) {
    try {
        step();
    } catch (const ArithmeticFault& fault) {
        return fault.error();
    }
    return 0;
}

}  // namespace drill::testing
