// The floating-point environment a calculation runs in, set up over the
// caller's and the caller's given back when the calculation ends, however
// it ends: by returning or by a fault.
//
// The model detects its faults itself, from the values the operations give,
// so it relies on every floating-point exception being masked: a caller
// that traps invalid operations would otherwise be killed by the first
// comparison with a value that is not a number.  It relies as well on
// rounding to nearest, ties to even, on the x87 unit's full extended
// precision (where the hardware format carries the model) and on tiny
// values kept as denormals, not flushed to zero.  All of that is the
// calculation's own business: the caller's rounding, precision, traps and
// flags are as they were afterwards.
#pragma once

#include <cstdint>

#include "drillcalc/extended_format.h"

#if defined(__x86_64__) || defined(__i386__)
#define DRILLCALC_X86_ENVIRONMENT 1
#else
#define DRILLCALC_X86_ENVIRONMENT 0
#include <cfenv>
#endif

namespace drill {

class CalculationEnvironment {
public:
    // Keeps the caller's environment and sets up the calculation's.
    CalculationEnvironment() noexcept;
    // Gives the caller's back.
    ~CalculationEnvironment();
    CalculationEnvironment(const CalculationEnvironment&) = delete;
    CalculationEnvironment& operator=(const CalculationEnvironment&) = delete;

private:
#if DRILLCALC_X86_ENVIRONMENT
#if !DRILLCALC_SOFT_EXTENDED
    // The x87 unit's environment as fnstenv stores it (the 28-byte form):
    // the control word, the status word with its flags, and the tag word
    // and last-instruction fields that are the unit's own.
    struct X87Environment {
        std::uint16_t control;
        std::uint16_t unused1;
        std::uint16_t status;
        std::uint16_t unused2;
        std::uint32_t rest[5];
    };
    X87Environment x87_{};
#else
    // The x87 unit carries no calculation here, but setting the rounding
    // to nearest (setUpArithmeticEnvironment) sets its rounding too: the
    // caller's control word is given back with the SSE unit's register.
    std::uint16_t x87Control_ = 0;
#endif
    std::uint32_t mxcsr_ = 0;  // the SSE unit's control and status register
#else
    std::fenv_t caller_{};
#endif
};

}  // namespace drill
