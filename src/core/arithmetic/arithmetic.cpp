#include "drillcalc/arithmetic.h"

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdio>

namespace drill {

namespace {

// 2^t for |t| < 2048, the core of the exponential and the power function.
// The exponent limits are the ones of a base-2 scaling in extended format.
Ext twoToThe(Ext t) {
    const long double mag = std::fabs(t.value());
    if (!(mag < 16384.0L)) raiseFault(kOverflow);
    if (mag >= 2048.0L) raiseFault(kInvalidOperation);
    if (mag == 0.0L) return Ext(1);  // exactly, as exp2l gives it, without the call
    return Ext(std::exp2l(t.value()));
}

// log2 b for b > 0; log2 1 is exactly 0, as log2l gives it, without the call.
long double logTwo(long double b) { return b == 1.0L ? 0.0L : std::log2(b); }

// log2(e) and π/4, each held to the 64 bits of an extended significand.
constexpr long double kLog2E = 1.442695040888963407359924681001892137L;
constexpr long double kPiOver4 = 0.785398163397448309615660845819875721L;

// Argument reduction: an exact remainder modulo 8 × (π/4 held to 64 bits),
// which is a power-of-two multiple and so itself exact.  Arguments of 2^63
// or more cannot be reduced.
long double reduceAngle(long double x) {
    const long double magnitude = std::fabs(x);
    if (!(magnitude < 9223372036854775808.0L)) raiseFault(kInvalidOperation);
    // The remainder of an argument smaller than the modulus is the argument.
    if (magnitude < 8.0L * kPiOver4) return x;
    return std::fmod(x, 8.0L * kPiOver4);
}

// rint rounds like nearbyint in the round-to-nearest mode set up at start;
// it may raise the inexact flag, which nothing reads, and avoids saving and
// restoring the floating-point environment on every call.
bool isWhole(long double a) { return std::rint(a) == a; }

}  // namespace

const char* describe(ErrorNumber error) noexcept {
    switch (error) {
    case kInvalidOperation: return "invalid operation";
    case kOverflow: return "overflow";
    case kDivisionByZero: return "division by zero";
    }
    return "unknown error";
}

ArithmeticFault::ArithmeticFault(ErrorNumber error, int location) noexcept : error_(error), location_(location) {
    std::snprintf(
        message_, sizeof message_, "error %d (%s) at location %d", static_cast<int>(error), describe(error), location);
}

void raiseFault(ErrorNumber error) { throw ArithmeticFault(error, currentLocation()); }

namespace detail {

void storeFault(long double v) { raiseFault(v != v ? kInvalidOperation : kOverflow); }

Ext rangeFault(long double r) {
    if (r == r) raiseFault(kOverflow);  // an infinity
    return Ext(r);
}

}  // namespace detail

void setUpArithmeticEnvironment() noexcept {
    // Read first and written only when different: a calculation sets the
    // environment up every time it runs, and reading it costs next to
    // nothing where writing the control word stalls the unit.
    if (std::fegetround() != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    // Every intermediate result carries the full 64-bit significand: the x87
    // precision control at "extended", which Linux starts every thread with
    // but 64-bit Windows sets to "double" for every thread it starts.
    std::uint16_t control = 0;
    asm volatile("fnstcw %0" : "=m"(control));
    if ((control & 0x0300U) == 0x0300U) return;
    control = static_cast<std::uint16_t>(control | 0x0300U);
    asm volatile("fldcw %0" : : "m"(control));
}

int roundToWhole(Ext x) {
    // Exactly the values that round, ties to even, into -32768…32767:
    // -32768.5 rounds to -32768, 32767.5 to 32768.
    const long double v = x.value();
    if (!(v >= -32768.5L && v < 32767.5L)) raiseFault(kOverflow);
    // lrint rounds in the round-to-nearest mode set up at start, without
    // switching the x87 rounding mode as a truncating cast does.
    return static_cast<int>(std::lrint(v));
}

Ext realSin(Ext x) {
    if (x.value() == 0.0L) return x;  // keeps the sign of zero
    return Ext(std::sin(reduceAngle(x.value())));
}

Ext realCos(Ext x) {
    if (x.value() == 0.0L) return Ext(1);
    return Ext(std::cos(reduceAngle(x.value())));
}

Ext realExp(Ext y) {
    if (y.value() == 0.0L) return Ext(1);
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
    const long double b = base.value();
    const long double a = exponent.value();
    if (a == 0.0L) return Ext(1);
    if (b == 0.0L) {
        if (a > 0.0L) return Ext(0);
        return Ext(std::nanl(""));  // 0 to a negative power: not a number
    }
    const long double magA = std::fabs(a);
    if (isWhole(a) && magA < 65536.0L) {
        const auto n = static_cast<std::uint32_t>(std::lrint(magA));  // exact: magA is whole
        return wholePower(base, n, a < 0.0L);
    }
    if (b > 0.0L) return twoToThe(exponent * Ext(logTwo(b)));
    if (isWhole(a) && magA < 18446744073709551616.0L) {
        const Ext r = twoToThe(exponent * Ext(logTwo(-b)));
        const bool odd = std::fmod(magA, 2.0L) != 0.0L;
        return odd ? -r : r;
    }
    raiseFault(kInvalidOperation);
}

Ext realPower(Ext base, int exponent) {
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (exponent == 0 || base.value() == 0.0L || magnitude >= 65536) return realPower(base, Ext(exponent));
    return wholePower(base, static_cast<std::uint32_t>(magnitude), exponent < 0);
}

}  // namespace drill
