#include "console/real_arith.h"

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
    return Ext(std::exp2l(t.value()));
}

// log2(e) and π/4, each held to the 64 bits of an extended significand.
constexpr long double kLog2E = 1.442695040888963407359924681001892137L;
constexpr long double kPiOver4 = 0.785398163397448309615660845819875721L;

// Argument reduction: an exact remainder modulo 8 × (π/4 held to 64 bits),
// which is a power-of-two multiple and so itself exact.  Arguments of 2^63
// or more cannot be reduced.
long double reduceAngle(long double x) {
    if (!(std::fabs(x) < 9223372036854775808.0L)) raiseFault(kInvalidOperation);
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

void setUpArithmeticEnvironment() noexcept { std::fesetround(FE_TONEAREST); }

int roundToWhole(Ext x) {
    const long double r = std::rint(x.value());
    if (!(r >= -32768.0L && r <= 32767.0L)) raiseFault(kOverflow);
    // r is whole: lrint converts it exactly without switching the x87
    // rounding mode as a truncating cast does.
    return static_cast<int>(std::lrint(r));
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
        // Binary exponentiation, most significant bit first, each step
        // rounded to extended.
        const auto n = static_cast<std::uint32_t>(std::lrint(magA));  // exact: magA is whole
        int bit = 31;
        while (((n >> bit) & 1U) == 0) --bit;
        Ext result = base;
        for (--bit; bit >= 0; --bit) {
            result = result * result;
            if (((n >> bit) & 1U) != 0) result = result * base;
        }
        return a < 0.0L ? Ext(1) / result : result;
    }
    if (b > 0.0L) return twoToThe(exponent * Ext(std::log2(b)));
    if (isWhole(a) && magA < 18446744073709551616.0L) {
        const Ext r = twoToThe(exponent * Ext(std::log2(-b)));
        const bool odd = std::fmod(magA, 2.0L) != 0.0L;
        return odd ? -r : r;
    }
    raiseFault(kInvalidOperation);
}

}  // namespace drill
