#include "drillcalc/arithmetic.h"

#include <bit>
#include <cfenv>
#include <cstdio>

#include "arithmetic/rounded_functions.h"

namespace drill {

namespace {

constexpr ExtendedFormat kZero = ExtendedFormat(0);

// 2^t for |t| < 2048, the core of the exponential and the power function.
// The exponent limits are the ones of a base-2 scaling in extended format.
Ext twoToThe(Ext t) {
    const ExtendedFormat mag = extended::magnitude(t.value());
    if (!(mag < ExtendedFormat(16384))) raiseFault(kOverflow);
    if (mag >= ExtendedFormat(2048)) raiseFault(kInvalidOperation);
    return Ext(rounded::twoToThe(t.value()));
}

// log2(e) held to the 64 bits of an extended significand.
constexpr ExtendedFormat kLog2E = extended::fromFields({false, 0x3FFF, 0xB8AA3B295C17F0BCU});
// 8 × (π/4 held to 64 bits, 0xC90FDAA22168C235 × 2^-64): the same
// significand, the exponent 3 higher.
constexpr ExtendedFormat kReductionModulus = extended::fromFields({false, 0x4001, 0xC90FDAA22168C235U});

// Argument reduction: an exact remainder modulo 8 × (π/4 held to 64 bits),
// which is a power-of-two multiple and so itself exact.  Arguments of 2^63
// or more cannot be reduced.
ExtendedFormat reduceAngle(ExtendedFormat x) {
    const ExtendedFormat magnitude = extended::magnitude(x);
    if (!(magnitude < ExtendedFormat(9223372036854775808.0))) raiseFault(kInvalidOperation);
    // The remainder of an argument smaller than the modulus is the argument.
    if (magnitude < kReductionModulus) return x;
    return extended::remainderOf(x, kReductionModulus);
}

bool isWhole(ExtendedFormat a) { return extended::nearestWhole(a) == a; }

// Marks a text for the study command's catalog of translations (po/),
// which translates it where it is shown: the core itself speaks English,
// as the C interface's callers read it.
constexpr const char* N_(const char* english) { return english; }

}  // namespace

const char* describe(ErrorNumber error) noexcept {
    switch (error) {
    case kInvalidOperation: return N_("invalid operation");
    case kOverflow: return N_("overflow");
    case kDivisionByZero: return N_("division by zero");
    }
    return "unknown error";
}

ArithmeticFault::ArithmeticFault(ErrorNumber error, int location) noexcept : error_(error), location_(location) {
    std::snprintf(
        message_, sizeof message_, "error %d (%s) at location %d", static_cast<int>(error), describe(error), location);
}

void raiseFault(ErrorNumber error) { throw ArithmeticFault(error, currentLocation()); }

namespace detail {

void storeFault(ExtendedFormat v) { raiseFault(extended::isNaN(v) ? kInvalidOperation : kOverflow); }

Ext rangeFault(ExtendedFormat r) {
    if (!extended::isNaN(r)) raiseFault(kOverflow);  // an infinity
    return Ext(r);
}

}  // namespace detail

void setUpArithmeticEnvironment() noexcept {
    // Read first and written only when different: a calculation sets the
    // environment up every time it runs, and reading it costs next to
    // nothing where writing the control word stalls the unit.
    if (std::fegetround() != FE_TONEAREST) std::fesetround(FE_TONEAREST);
#if !DRILLCALC_SOFT_EXTENDED
    // Every intermediate result carries the full 64-bit significand: the x87
    // precision control at "extended", which Linux starts every thread with
    // but 64-bit Windows sets to "double" for every thread it starts.
    std::uint16_t control = 0;
    asm volatile("fnstcw %0" : "=m"(control));
    if ((control & 0x0300U) == 0x0300U) return;
    control = static_cast<std::uint16_t>(control | 0x0300U);
    asm volatile("fldcw %0" : : "m"(control));
#endif
}

int roundToWhole(Ext x) {
    // Exactly the values that round, ties to even, into -32768…32767:
    // -32768.5 rounds to -32768, 32767.5 to 32768.
    const ExtendedFormat v = x.value();
    if (!(v >= ExtendedFormat(-32768.5) && v < ExtendedFormat(32767.5))) raiseFault(kOverflow);
    return static_cast<int>(extended::toWhole(v));
}

Ext realSin(Ext x) {
    if (x.value() == kZero) return x;  // keeps the sign of zero
    return Ext(rounded::sine(reduceAngle(x.value())));
}

Ext realCos(Ext x) {
    if (x.value() == kZero) return Ext(1);
    return Ext(rounded::cosine(reduceAngle(x.value())));
}

Ext realExp(Ext y) {
    if (y.value() == kZero) return Ext(1);
    return twoToThe(y * Ext(kLog2E));
}

namespace {

// b^n for a whole n with 0 < |n| < 65536 and b not 0: binary exponentiation,
// most significant bit first, each step rounded to extended; 1 / b^|n| for a
// negative n.
Ext wholePower(Ext base, std::uint32_t magnitude, bool negative) {
    int bit = std::bit_width(magnitude) - 1;
    Ext result = base;
    for (--bit; bit >= 0; --bit) {
        result = result * result;
        if (((magnitude >> bit) & 1U) != 0) result = result * base;
    }
    return negative ? Ext(1) / result : result;
}

}  // namespace

Ext realPower(Ext base, Ext exponent) {
    const ExtendedFormat b = base.value();
    const ExtendedFormat a = exponent.value();
    if (a == kZero) return Ext(1);
    if (b == kZero) {
        if (a > kZero) return Ext(0);
        return Ext(extended::quietNaN());  // 0 to a negative power: not a number
    }
    const ExtendedFormat magA = extended::magnitude(a);
    if (isWhole(a) && magA < ExtendedFormat(65536)) {
        const auto n = static_cast<std::uint32_t>(extended::toWhole(magA));  // exact: magA is whole
        return wholePower(base, n, a < kZero);
    }
    if (b > kZero) return twoToThe(exponent * Ext(rounded::logTwo(b)));
    if (isWhole(a) && magA < ExtendedFormat(18446744073709551616.0)) {
        const Ext r = twoToThe(exponent * Ext(rounded::logTwo(-b)));
        const bool odd = extended::remainderOf(magA, ExtendedFormat(2)) != kZero;
        return odd ? -r : r;
    }
    raiseFault(kInvalidOperation);
}

Ext realPower(Ext base, int exponent) {
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (exponent == 0 || base.value() == kZero || magnitude >= 65536) return realPower(base, Ext(exponent));
    return wholePower(base, static_cast<std::uint32_t>(magnitude), exponent < 0);
}

}  // namespace drill
