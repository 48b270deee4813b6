// The arithmetic model of the calculator.
//
// Every quantity is held as a `Real` (IEEE binary32), but every formula is
// evaluated in extended precision (x87 double-extended, 64-bit significand)
// and rounded to a Real only when its result is stored.  The two types make
// that model the only one that compiles:
//
//   * `Real` has no arithmetic of its own.  Reading a Real in a formula turns
//     it, exactly, into an `Ext`.
//   * `Ext` is the extended intermediate.  Its operators round each result to
//     extended and raise an `ArithmeticFault` on division by zero (error 11)
//     or on leaving the extended range (error 6).
//   * Assigning an Ext to a Real is the store: `storeAsReal` rounds to
//     nearest and raises error 6 when the value does not fit.
//   * Whole-number literals (30, 1000) convert exactly; fractional literals
//     (0.2, 3.14159) enter as the nearest double, never as a float.
//
// So a formula is written as it reads:  P[entry::omega] = Np * PI / 30;
//
// Only a formula that starts with two literals needs care: C++ would combine
// them in double before either becomes extended, so such a formula begins
// with an explicit Ext, e.g.  Ext(0.1) * 2 * speedTerm.
//
// Faults carry the location number of the step in which they arose.  Each
// step of the program (one formula with its store, one input line with its
// values, one test) announces itself with `step(n)` before it runs; the
// numbers are fixed in the source, so a step has the same number in every
// run and every build.  The location is kept per thread: calculations on
// different threads do not disturb each other's.
#pragma once

#include <array>
#include <concepts>
#include <exception>

#include "drillcalc/extended_format.h"

// The operators and the store, in every formula's inner loop, inlined: with
// the software format the compiler would otherwise call each of them.
#if DRILLCALC_SOFT_EXTENDED && defined(__GNUC__)
#define DRILLCALC_OPERATOR [[gnu::always_inline]] inline
#else
#define DRILLCALC_OPERATOR inline
#endif

namespace drill {

// Error numbers of the run-time error report.
enum ErrorNumber : int {
    kInvalidOperation = 5,  // an invalid operation other than a division
    kOverflow = 6,          // a result too large for its format
    kDivisionByZero = 11,
};
// Every error number a calculation can end with, in their order.
inline constexpr std::array<ErrorNumber, 3> kErrorNumbers{kInvalidOperation, kOverflow, kDivisionByZero};

// What an error number means, in a few words: "division by zero".
const char* describe(ErrorNumber error) noexcept;

// An arithmetic fault: the error and the location number of the step in
// which it arose.  what() says both: "error 11 (division by zero) at
// location 510".
class ArithmeticFault : public std::exception {
public:
    ArithmeticFault(ErrorNumber error, int location) noexcept;
    ErrorNumber error() const noexcept { return error_; }
    int location() const noexcept { return location_; }
    const char* what() const noexcept override { return message_; }

private:
    ErrorNumber error_;
    int location_;
    char message_[64];
};

namespace detail {
// The location of the step that is running.  Kept inline: every step of the
// calculation's inner loops announces itself.  In the static thread-local
// block of the process (initial-exec), so that announcing a step is one
// store, in a shared library too, rather than a call to find the variable.
#if defined(__GNUC__)
#define DRILLCALC_STATIC_TLS [[gnu::tls_model("initial-exec")]]
#else
#define DRILLCALC_STATIC_TLS
#endif
inline thread_local int tCurrentLocation DRILLCALC_STATIC_TLS = 0;
#undef DRILLCALC_STATIC_TLS
}  // namespace detail

// Marks the step about to run; a fault raised from here on carries `location`.
inline void step(int location) noexcept { detail::tCurrentLocation = location; }
inline int currentLocation() noexcept { return detail::tCurrentLocation; }

// Raises the fault `error` at the current location.
[[noreturn]] void raiseFault(ErrorNumber error);

// Sets the floating-point environment the model assumes, for the thread
// that calls it: round to nearest, ties to even, and (where the hardware
// format is used) the x87 unit's full extended precision.  Faults are
// detected by the operations themselves, so no hardware trap is enabled.
// Calculation::run needs none of it (it computes in an environment of its
// own and gives the caller's back); code that computes with Ext values
// outside a calculation (reading typed values, writing SI values) calls it
// once on its thread first, and the environment then stays.
void setUpArithmeticEnvironment() noexcept;

class Real;

// An extended-precision intermediate value.
class Ext {
public:
    constexpr Ext() noexcept = default;
    // A whole-number literal or counter: exact.
    constexpr Ext(int whole) noexcept : v_(whole) {}  // NOLINT(google-explicit-constructor)
    // A fractional literal: the nearest binary64 value, exact in extended.
    // NOLINTNEXTLINE(google-explicit-constructor)
    constexpr Ext(double literal) noexcept : v_(static_cast<ExtendedFormat>(literal)) {}
    // A float never enters a formula unnoticed: stored values are Reals.
    Ext(float) = delete;
    // A stored Real, exactly.
    constexpr Ext(Real stored) noexcept;  // NOLINT(google-explicit-constructor)
    // An extended value produced by this model's own functions.
    constexpr explicit Ext(ExtendedFormat raw) noexcept : v_(raw) {}

    constexpr ExtendedFormat value() const noexcept { return v_; }

private:
    ExtendedFormat v_ = ExtendedFormat(0);
};

// A stored single-precision quantity.
class Real {
public:
    constexpr Real() noexcept = default;
    // Storing an extended value: the rounding of every assignment.
    Real(Ext x);  // NOLINT(google-explicit-constructor)
    Real& operator=(Ext x);
    // Storing a literal, as storing Ext(literal) does: `const Real hEdge = 0.002;`.
    Real(int whole) : Real(Ext(whole)) {}         // NOLINT(google-explicit-constructor)
    Real(double literal) : Real(Ext(literal)) {}  // NOLINT(google-explicit-constructor)
    Real& operator=(int whole) { return *this = Ext(whole); }
    Real& operator=(double literal) { return *this = Ext(literal); }
    // A float is a stored value already, never a literal: Real::fromFloat.
    Real(float) = delete;
    Real& operator=(float) = delete;

    // A Real with exactly this single-precision value (tests, formatting).
    static constexpr Real fromFloat(float f) noexcept {
        Real r;
        r.v_ = f;
        return r;
    }
    constexpr float value() const noexcept { return v_; }

private:
    float v_ = 0.0f;
};

constexpr Ext::Ext(Real stored) noexcept : v_(static_cast<ExtendedFormat>(stored.value())) {}

namespace detail {
// What a store or an operation found when its quick test failed: raises the
// fault that the value calls for.
[[noreturn]] void storeFault(ExtendedFormat v);
Ext rangeFault(ExtendedFormat r);
}  // namespace detail

// x → the nearest Real, ties to even; error 6 when |x| rounds beyond the
// largest finite Real, error 5 for a value that is not a number.  Values
// below the normal range become denormals or a signed zero without a fault.
// Inline, like the operators: every formula ends in a store.
DRILLCALC_OPERATOR Real storeAsReal(Ext x) {
    const ExtendedFormat v = x.value();
    // Halfway between the largest finite Real and 2^128 (3.4028235677973366e38):
    // from here on the rounding would leave the single-precision range.  Written
    // in hexadecimal because the decimal form, read as an extended value, lands
    // a few extended units below the halfway point.  One comparison also turns
    // away a value that is not a number.
    constexpr ExtendedFormat kStoreLimit = ExtendedFormat(0x1.ffffffp127);
    if (!extended::magnitudeBelow(v, kStoreLimit)) [[unlikely]]
        detail::storeFault(v);
    return Real::fromFloat(extended::toFloat(v));
}

inline Real::Real(Ext x) : Real(storeAsReal(x)) {}

inline Real& Real::operator=(Ext x) {
    *this = storeAsReal(x);
    return *this;
}

// x → the nearest whole number, ties to even; error 6 outside -32768…32767.
int roundToWhole(Ext x);

Ext realSin(Ext x);
Ext realCos(Ext x);
Ext realExp(Ext y);
Ext realPower(Ext base, Ext exponent);
// The same for a whole-number exponent written in a formula (2, 3, -8, the
// edge number): binary exponentiation, without testing the exponent.
Ext realPower(Ext base, int exponent);
// A fractional literal exponent (0.5) is an extended value like any other,
// never converted to a whole number.
inline Ext realPower(Ext base, double exponent) { return realPower(base, Ext(exponent)); }

namespace detail {
// The result of one extended operation: an infinity can only come from
// finite operands leaving the extended range (error 6); a value that is not
// a number passes on to the store, which refuses it.
inline Ext checked(ExtendedFormat r) {
    if (!extended::isFinite(r)) [[unlikely]]
        return rangeFault(r);
    return Ext(r);
}

// An operand that is a stored Real or a literal: its magnitude is at most
// that of the largest double (about 1.8e308), so that the sum, difference,
// product or quotient of two of them (at most about 3.6e631) never leaves
// the extended range, and needs no range test.
template <class T>
concept Plain = std::same_as<T, Real> || std::same_as<T, int> || std::same_as<T, double>;
template <class A, class B>
concept PlainOperands = Plain<A> && Plain<B> &&(std::same_as<A, Real> || std::same_as<B, Real>);
}  // namespace detail

DRILLCALC_OPERATOR Ext operator+(Ext a, Ext b) { return detail::checked(a.value() + b.value()); }
DRILLCALC_OPERATOR Ext operator-(Ext a, Ext b) { return detail::checked(a.value() - b.value()); }
DRILLCALC_OPERATOR Ext operator*(Ext a, Ext b) { return detail::checked(a.value() * b.value()); }
inline Ext operator/(Ext a, Ext b) {
    if (b.value() == ExtendedFormat(0)) raiseFault(kDivisionByZero);
    return detail::checked(a.value() / b.value());
}

template <class A, class B>
requires detail::PlainOperands<A, B> DRILLCALC_OPERATOR Ext operator+(A a, B b) {
    return Ext(Ext(a).value() + Ext(b).value());
}
template <class A, class B>
requires detail::PlainOperands<A, B> DRILLCALC_OPERATOR Ext operator-(A a, B b) {
    return Ext(Ext(a).value() - Ext(b).value());
}
template <class A, class B>
requires detail::PlainOperands<A, B> DRILLCALC_OPERATOR Ext operator*(A a, B b) {
    return Ext(Ext(a).value() * Ext(b).value());
}
template <class A, class B>
requires detail::PlainOperands<A, B> DRILLCALC_OPERATOR Ext operator/(A a, B b) {
    if (Ext(b).value() == ExtendedFormat(0)) raiseFault(kDivisionByZero);
    return Ext(Ext(a).value() / Ext(b).value());
}

inline Ext operator-(Ext a) { return Ext(-a.value()); }
inline Ext abs(Ext a) { return Ext(a.value() < ExtendedFormat(0) ? -a.value() : a.value()); }

// Comparisons take the exact values of both operands.
inline bool operator==(Ext a, Ext b) { return a.value() == b.value(); }
inline bool operator!=(Ext a, Ext b) { return a.value() != b.value(); }
inline bool operator<(Ext a, Ext b) { return a.value() < b.value(); }
inline bool operator<=(Ext a, Ext b) { return a.value() <= b.value(); }
inline bool operator>(Ext a, Ext b) { return a.value() > b.value(); }
inline bool operator>=(Ext a, Ext b) { return a.value() >= b.value(); }

}  // namespace drill
