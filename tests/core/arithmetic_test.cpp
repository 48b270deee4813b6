// The arithmetic model: stores, whole-number rounding, the mathematical
// functions with their limits, exact comparisons and the faults.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <thread>
#include <type_traits>

#include "drillcalc/arithmetic.h"
#include "support/fault.h"
#include "support/x87_values.h"

namespace drill {
namespace {

using testing::asLongDouble;
using testing::errorNumberOf;
using testing::Fault;
using testing::faultOf;
using testing::x87;

// Rounds through the checked store and hands back the plain float for exact comparison; a fault in
// the store passes through to the caller.
float stored(Ext x) { return storeAsReal(x).value(); }

// The evaluation model is enforced by the types: arithmetic on stored values
// yields extended values, and a float cannot slip into a formula.
static_assert(std::is_same_v<decltype(Real{} * Real{}), Ext>);
// Whole numbers and doubles may stand directly in a formula with stored values, and the result is
// extended at once.
static_assert(std::is_same_v<decltype(Real{} + 30), Ext>);
static_assert(std::is_same_v<decltype(0.2 * Real{}), Ext>);
static_assert(!std::is_constructible_v<Ext, float>);
// A stored value does not turn into a built-in type by itself; value() has to be called, so no
// formula drops out of extended arithmetic unnoticed.
static_assert(!std::is_convertible_v<Real, float>);
static_assert(!std::is_convertible_v<Real, double>);

TEST(StoreAsReal, RoundsToNearestSingle) {
    // The literal is slightly above the largest Real, about 3.40282347e38, but below the halfway
    // point to 2^128, so it rounds down and does not overflow.
    EXPECT_EQ(stored(Ext(3.40282350e38)), std::numeric_limits<float>::max());
    EXPECT_EQ(stored(Ext(0.2)), 0.2f);
    EXPECT_EQ(stored(Ext(2) / Ext(3)), 2.0f / 3.0f);
    // Gradual underflow keeps the sign and never faults.
    EXPECT_EQ(stored(Ext(1e-46)), 0.0f);
    // The smallest Real above zero is about 1.4e-45: 1.5e-45 rounds to it, while 1e-46 is less
    // than half of it and becomes zero.
    EXPECT_EQ(stored(Ext(1.5e-45)), std::numeric_limits<float>::denorm_min());
    // The sign bit is tested because -0 and 0 compare equal.
    EXPECT_TRUE(std::signbit(stored(Ext(-1e-46))));
    // e^-100 is about 3.7e-44, still a denormal Real; e^-105 is about 2.5e-46 and vanishes.
    EXPECT_GT(stored(realExp(Ext(-100))), 0.0f);
    EXPECT_EQ(stored(realExp(Ext(-105))), 0.0f);
}

TEST(StoreAsReal, OverflowBoundary) {
    // Halfway between the largest Real and 2^128 rounds up and out of range;
    // anything just below it rounds down to the largest Real.
    const long double limit = 0x1.ffffffp127L;  // 3.4028235677973366e38
    // The largest Real has an odd significand, so the tie goes to the even neighbour, 2^128, which
    // is out of range.
    EXPECT_EQ(errorNumberOf([&] { storeAsReal(Ext(x87(limit))); }), kOverflow);
    EXPECT_EQ(errorNumberOf([&] { storeAsReal(Ext(x87(-limit))); }), kOverflow);
    EXPECT_EQ(stored(Ext(x87(std::nextafter(limit, 0.0L)))), std::numeric_limits<float>::max());
    EXPECT_EQ(errorNumberOf([] { storeAsReal(Ext(1e39)); }), kOverflow);
    // Initialising a Real from an extended value stores it, with the same overflow check as
    // storeAsReal.
    EXPECT_EQ(errorNumberOf([] { [[maybe_unused]] Real r = Ext(1e39); }), kOverflow);
}

TEST(RoundToWhole, TiesToEvenWithinSixteenBits) {
    struct Case {
        long double x;
        int whole;
    };
    // The range applies to the rounded value, not to the argument: -32768.5 ties to the even
    // -32768 and is accepted, while 32767.5 below ties to 32768 and overflows.
    for (const Case c : {Case{2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {-32768.5L, -32768}, {32767.4L, 32767}, {0.5L, 0}}) {
        EXPECT_EQ(roundToWhole(Ext(x87(c.x))), c.whole) << static_cast<double>(c.x);
    }
    EXPECT_EQ(errorNumberOf([] { roundToWhole(Ext(32767.5)); }), kOverflow);
    EXPECT_EQ(errorNumberOf([] { roundToWhole(Ext(40000)); }), kOverflow);
    EXPECT_EQ(errorNumberOf([] { roundToWhole(Ext(-32769)); }), kOverflow);
}

// A thread may start with the x87 unit rounding every result to double
// precision (64-bit Windows starts threads so); the environment gives it
// the full extended significand back.
#if !DRILLCALC_SOFT_EXTENDED
TEST(ArithmeticEnvironment, ExtendedPrecisionWhateverTheThreadStartedWith) {
    // The control word belongs to the thread, so the lowered precision ends with this one and does
    // not reach the other tests.
    std::thread([] {
        std::uint16_t control = 0;
        asm volatile("fnstcw %0" : "=m"(control));
        control = static_cast<std::uint16_t>((control & ~0x0300U) | 0x0200U);  // 53 bits
        asm volatile("fldcw %0" : : "m"(control));
        // Volatile keeps the compiler from working out the quotient itself; the division has to
        // run on the unit at its present precision.
        volatile long double one = 1;
        volatile long double three = 3;
        const long double third = 0x1.5555555555555556p-2L;  // 1/3 to 64 bits
        // Shows that the lowered precision took effect. Without it the check after
        // setUpArithmeticEnvironment could pass on a thread that had full precision all along.
        EXPECT_NE(one / three, third);
        setUpArithmeticEnvironment();
        EXPECT_EQ((Ext(one) / Ext(three)).value(), third);
    }).join();
}
#endif

TEST(ArithmeticFault, SaysWhichErrorAtWhichLocation) {
    EXPECT_STREQ(ArithmeticFault(kDivisionByZero, 510).what(), "error 11 (division by zero) at location 510");
    EXPECT_STREQ(ArithmeticFault(kOverflow, 101).what(), "error 6 (overflow) at location 101");
    EXPECT_STREQ(ArithmeticFault(kInvalidOperation, 252).what(), "error 5 (invalid operation) at location 252");
    // Sets the location that later faults on this thread report; the store below is given none
    // itself.
    step(374);
    const std::optional<Fault> fault = faultOf([] { (void)storeAsReal(Ext(1e39)); });
    EXPECT_EQ(fault, (Fault{kOverflow, 374}));
}

TEST(Division, ByZeroIsErrorEleven) {
    EXPECT_EQ(errorNumberOf([] { (void)(Ext(1) / Ext(0)); }), kDivisionByZero);
    // The divisor is checked for zero whatever the dividend, so 0/0 is error 11 too, not an
    // invalid operation, and a negative zero counts as zero.
    EXPECT_EQ(errorNumberOf([] { (void)(Ext(0) / Ext(0)); }), kDivisionByZero);
    EXPECT_EQ(errorNumberOf([] { (void)(Ext(1) / Ext(-0.0)); }), kDivisionByZero);
}

TEST(ExtendedRange, OverflowIsErrorSix) {
    const Ext huge(extended::largestFinite());
    // Each of the three operations doubles the largest finite value, dividing by 0.5 included, so
    // each leaves the range.
    EXPECT_EQ(errorNumberOf([&] { (void)(huge * Ext(2)); }), kOverflow);
    EXPECT_EQ(errorNumberOf([&] { (void)(huge + huge); }), kOverflow);
    EXPECT_EQ(errorNumberOf([&] { (void)(huge / Ext(0.5)); }), kOverflow);
    // Extended intermediates: 1e30 squared is fine until it is stored.
    const Ext square = Ext(1e30) * Ext(1e30);
    // 1e60 is far inside the extended range but above the largest Real, so only the store faults.
    EXPECT_EQ(errorNumberOf([&] { storeAsReal(square); }), kOverflow);
}

TEST(Evaluation, IntermediatesStayExtended) {
    // (1 + 2^-30) - 1 vanishes in single precision but not in extended.
    const Real one = Ext(1);
    // A power of two is stored exactly, so any loss below comes from the sum. 1 + 2^-30 needs 31
    // significant bits: more than the 24 of a Real, fewer than the 64 of an extended value.
    const Real tiny = Ext(std::ldexp(1.0, -30));
    const Ext sum = one + tiny;
    EXPECT_EQ(stored(sum - one), std::ldexp(1.0f, -30));
    // A stored quantity is rounded: the difference is then lost.
    const Real storedSum = one + tiny;
    EXPECT_EQ(stored(storedSum - one), 0.0f);
}

TEST(Literals, FractionsEnterAsDoubles) {
    const Real stored02 = Ext(0.2);
    // The Real nearest 0.2 is 0.200000003, above the double 0.2.
    EXPECT_TRUE(stored02 > 0.2);
    EXPECT_FALSE(stored02 == 0.2);
    const Real below = Ext(0.19999999);
    EXPECT_TRUE(below < 0.2);
    EXPECT_TRUE(Ext(0.2) == 0.2);
}

TEST(RealPower, CasesInOrder) {
    struct Case {
        double base, exponent;
        long double expected;
    };
    // A zero exponent gives 1 whatever the base, even 0^0. A negative base is accepted with a
    // whole exponent. 10^-8 must equal the single quotient 1/10^8 exactly, so errors may not build
    // up over the factors.
    for (const Case c : {Case{0, 0, 1},
                         {-3, 0, 1},
                         {0, 2, 0},
                         {0, 0.5, 0},
                         {-2, 3, -8},
                         {-2, -2, 0.25L},
                         {-1, 2, 1},
                         {3, 2, 9},
                         {10, -8, 1.0L / 100000000.0L},
                         {2, 10, 1024}}) {
        EXPECT_EQ(asLongDouble(realPower(Ext(c.base), Ext(c.exponent)).value()), c.expected)
            << c.base << "^" << c.exponent;
    }
    EXPECT_EQ(stored(realPower(Ext(2), Ext(0.5))), 1.41421354f);
    EXPECT_NEAR(extended::toDouble(realPower(Ext(2), Ext(0.5)).value()), 1.4142135623730951, 1e-15);
    // Zero to a negative power does not fault here: it gives a NaN, which is caught only when it
    // is stored.
    EXPECT_TRUE(extended::isNaN(realPower(Ext(0), Ext(-1)).value()));
    // The exponent is the double nearest 1/3, not a whole number, so a negative base is refused
    // and no cube root of -8 is found.
    EXPECT_EQ(errorNumberOf([] { realPower(Ext(-8), Ext(1.0 / 3.0)); }), kInvalidOperation);
    EXPECT_EQ(errorNumberOf([] { realPower(Ext(-2), Ext(0.5)); }), kInvalidOperation);
    // Large whole exponents of a negative base take the sign of their parity.
    EXPECT_LT(asLongDouble(realPower(Ext(-1.0000001), Ext(100001)).value()), 0.0L);
    EXPECT_GT(asLongDouble(realPower(Ext(-1.0000001), Ext(100000)).value()), 0.0L);
    // The exponent is a whole number but too large for the negative base's sign rule to apply, and
    // the result is error 5, not an overflow.
    EXPECT_EQ(errorNumberOf([] { realPower(Ext(-2), Ext(1e20)); }), kInvalidOperation);
    // The base-2 exponent limits: 2^3000 is error 5, 2^20000 error 6.
    EXPECT_EQ(errorNumberOf([] { realPower(Ext(2), Ext(70000.5)); }), kOverflow);
    // The half keeps the exponent from being whole, so this goes by the base-2 exponent: 3000.5
    // and -3000.5 both give error 5, and only the much larger 70000.5 gives error 6.
    EXPECT_EQ(errorNumberOf([] { realPower(Ext(2), Ext(3000.5)); }), kInvalidOperation);
    EXPECT_EQ(errorNumberOf([] { realPower(Ext(0.5), Ext(3000.5)); }), kInvalidOperation);
    // Binary exponentiation leaves the extended range: error 6.
    EXPECT_EQ(errorNumberOf([] { realPower(Ext(1e300), Ext(20)); }), kOverflow);
}

TEST(RealExp, Limits) {
    EXPECT_EQ(asLongDouble(realExp(Ext(0)).value()), 1.0L);
    EXPECT_NEAR(extended::toDouble(realExp(Ext(1)).value()), 2.718281828459045, 1e-15);
    // A result of 0 means that no fault was raised. e^100, about 2.7e43, is fine as an extended
    // value and overflows only in the store on the next line.
    EXPECT_EQ(errorNumberOf([] { realExp(Ext(100)); }), 0);
    EXPECT_EQ(errorNumberOf([] { storeAsReal(realExp(Ext(100))); }), kOverflow);
    // The limit goes by the base-2 exponent, x / ln 2: 1419 gives about 2047.2 and 1420 about
    // 2048.6, so it falls between them.
    EXPECT_EQ(errorNumberOf([] { realExp(Ext(1419)); }), 0);
    EXPECT_EQ(errorNumberOf([] { realExp(Ext(1420)); }), kInvalidOperation);
    EXPECT_EQ(errorNumberOf([] { realExp(Ext(-1420)); }), kInvalidOperation);
    EXPECT_EQ(errorNumberOf([] { realExp(Ext(-1500)); }), kInvalidOperation);
    // About 17312 as a base-2 exponent, beyond the extended range itself, hence error 6 instead of
    // 5.
    EXPECT_EQ(errorNumberOf([] { realExp(Ext(12000)); }), kOverflow);
    // The logarithm of the largest Real is about 88.7228, so these two arguments lie on either
    // side of it.
    EXPECT_EQ(errorNumberOf([] { storeAsReal(realExp(Ext(88.72))); }), 0);
    EXPECT_EQ(errorNumberOf([] { storeAsReal(realExp(Ext(88.73))); }), kOverflow);
}

TEST(RealSinCos, ZeroAndLimits) {
    EXPECT_EQ(asLongDouble(realSin(Ext(0)).value()), 0.0L);
    EXPECT_TRUE(std::signbit(asLongDouble(realSin(Ext(-0.0)).value())));
    EXPECT_EQ(asLongDouble(realCos(Ext(0)).value()), 1.0L);
    EXPECT_NEAR(extended::toDouble(realSin(Ext(0.5)).value()), std::sin(0.5), 1e-16);
    EXPECT_NEAR(extended::toDouble(realCos(Ext(3)).value()), std::cos(3.0), 1e-16);
    // The tolerance is wider than for the small arguments above, since reducing 1e6 by multiples
    // of pi magnifies any error in pi.
    EXPECT_NEAR(extended::toDouble(realSin(Ext(1e6)).value()), std::sin(1e6), 1e-9);
    EXPECT_EQ(errorNumberOf([] { realSin(Ext(1e19)); }), kInvalidOperation);
    EXPECT_EQ(errorNumberOf([] { realCos(Ext(-9.3e18)); }), kInvalidOperation);
    // The arguments must stay below 2^63, about 9.22e18, in size: 9.2e18 is just inside, while
    // -9.3e18 and 1e19 are outside.
    EXPECT_EQ(errorNumberOf([] { realSin(Ext(9.2e18)); }), 0);
}

TEST(Faults, CarryTheLocationOfTheirStep) {
    step(42);
    EXPECT_EQ(faultOf([] { (void)(Ext(1) / Ext(0)); }), (Fault{kDivisionByZero, 42}));
}

TEST(Faults, NotANumberCannotBeStored) {
    // A NaN must not get into a stored quantity, where it would spread silently through later
    // formulas; the store turns it into error 5.
    EXPECT_EQ(errorNumberOf([] { storeAsReal(realPower(Ext(0), Ext(-2))); }), kInvalidOperation);
}

}  // namespace
}  // namespace drill
