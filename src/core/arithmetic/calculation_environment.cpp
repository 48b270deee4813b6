#include "drillcalc/calculation_environment.h"

namespace drill {

#if DRILLCALC_X86_ENVIRONMENT

namespace {

// The x87 control word's fields: the six exception masks, the precision
// control (11: 64-bit significand) and the rounding control (00: to
// nearest).
constexpr std::uint16_t kX87ExceptionMasks = 0x003FU;
constexpr std::uint16_t kX87PrecisionAndRounding = 0x0F00U;
constexpr std::uint16_t kX87ExtendedToNearest = 0x0300U;
// The x87 status word's exception flags and its summary bit.
constexpr std::uint16_t kX87Flags = 0x00BFU;

// The SSE register's fields other than its six flags: every exception
// masked, rounding to nearest, neither denormal operands taken as zero nor
// tiny results flushed to zero (the register's state at reset).
constexpr std::uint32_t kMxcsrFlags = 0x003FU;
constexpr std::uint32_t kMxcsrCalculation = 0x1F80U;

std::uint32_t readMxcsr() {
    std::uint32_t mxcsr = 0;
    asm volatile("stmxcsr %0" : "=m"(mxcsr));
    return mxcsr;
}

void writeMxcsr(std::uint32_t mxcsr) { asm volatile("ldmxcsr %0" : : "m"(mxcsr)); }

}  // namespace

CalculationEnvironment::CalculationEnvironment() noexcept {
#if !DRILLCALC_SOFT_EXTENDED
    // Storing the environment also masks every x87 exception; the
    // precision and rounding are written only when they differ, since
    // writing the control word stalls the unit.
    asm volatile("fnstenv %0" : "=m"(x87_));
    if ((x87_.control & kX87PrecisionAndRounding) != kX87ExtendedToNearest) {
        const auto control = static_cast<std::uint16_t>((x87_.control & ~kX87PrecisionAndRounding) |
                                                        kX87ExceptionMasks | kX87ExtendedToNearest);
        asm volatile("fldcw %0" : : "m"(control));
    }
#else
    asm volatile("fnstcw %0" : "=m"(x87Control_));
#endif
    // The SSE unit computes the few double-precision estimates and
    // conversions; the caller's flags stay until the register is given back.
    mxcsr_ = readMxcsr();
    if ((mxcsr_ & ~kMxcsrFlags) != kMxcsrCalculation) writeMxcsr((mxcsr_ & kMxcsrFlags) | kMxcsrCalculation);
}

CalculationEnvironment::~CalculationEnvironment() {
#if !DRILLCALC_SOFT_EXTENDED
    // The caller's control word and flags over the unit's present state:
    // its register tags and instruction pointers are its own, not the
    // caller's.
    X87Environment now{};
    asm volatile("fnstenv %0" : "=m"(now));
    now.control = x87_.control;
    now.status = static_cast<std::uint16_t>((now.status & ~kX87Flags) | (x87_.status & kX87Flags));
    asm volatile("fldenv %0" : : "m"(now));
#else
    std::uint16_t control = 0;
    asm volatile("fnstcw %0" : "=m"(control));
    if (control != x87Control_) asm volatile("fldcw %0" : : "m"(x87Control_));
#endif
    writeMxcsr(mxcsr_);
}

#else

// Elsewhere the system's own calls: its default environment is the one
// the calculation needs (no traps, round to nearest, no flushing to zero).
CalculationEnvironment::CalculationEnvironment() noexcept {
    std::fegetenv(&caller_);
    std::fesetenv(FE_DFL_ENV);
}

CalculationEnvironment::~CalculationEnvironment() { std::fesetenv(&caller_); }

#endif

}  // namespace drill
