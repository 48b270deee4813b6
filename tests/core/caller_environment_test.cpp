// A program that calls the calculation keeps its own floating-point
// environment: whatever rounding, precision, traps or flushing of tiny
// values it works with, the calculation gives the figures and the faults it
// gives in the default environment, and hands the caller's environment back
// as it found it, after a fault too.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "drillcalc/model_calculation.h"
#include "support/example_inputs.h"
#include "support/real_values.h"

namespace drill {
namespace {

using testing::fromBits;
using testing::inputs;
using testing::typed;

#if defined(__x86_64__) || defined(__i386__)
constexpr bool kX86 = true;
#else
constexpr bool kX86 = false;
#endif

// What a calculation gives: the bits of every stored result and the pass
// count, or its fault.
struct Outcome {
    std::vector<std::uint32_t> results;
    int error = 0;
    int location = 0;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    if (o.error != 0) return out << "error " << o.error << " at " << o.location;
    out << "results";
    for (const std::uint32_t r : o.results) out << ' ' << std::hex << r << std::dec;
    return out;
}

Outcome outcomeOf(const CalculationInputs& in) {
    Outcome o;
    try {
        Calculation calc;
        calc.run(in);
        // A second calculation of the run, which starts from the loss
        // coefficient the first left.
        const CalculationResults& r = calc.run(in);
        for (Real CalculationResults::*field : {&CalculationResults::Qsoz,
                                                &CalculationResults::YT,
                                                &CalculationResults::M,
                                                &CalculationResults::QZ,
                                                &CalculationResults::HeatNet,
                                                &CalculationResults::Temp,
                                                &CalculationResults::Mscaled,
                                                &CalculationResults::dTemp,
                                                &CalculationResults::sigma,
                                                &CalculationResults::mu,
                                                &CalculationResults::lossCoef}) {
            o.results.push_back(testing::bits(r.*field));
        }
        o.results.push_back(static_cast<std::uint32_t>(r.passes));
    } catch (const ArithmeticFault& fault) {
        o.error = fault.error();
        o.location = fault.location();
    }
    return o;
}

// Points that end normally and points that fault in each way, among them
// inputs that are not numbers (quiet and signalling), an infinity and a
// denormal.
std::vector<CalculationInputs> points() {
    const Real quietNaN = fromBits(0x7FC00000U);
    const Real signallingNaN = fromBits(0x7FA00000U);
    const Real infinity = fromBits(0x7F800000U);
    const Real denormal = fromBits(0x00000001U);
    std::vector<InitialData> data = {
        testing::workedExample(),
        inputs(4700, 20, 30, 20, 5, 0, 50, 0.05),      // the net heat at its floor
        inputs(1000, 0, 30, 20, 5, 0, 50, 0.01),       // division by zero
        inputs(3.4e38, 1000, 30, 20, 1, 0, 10, 0.01),  // overflow
        inputs(1000, 20, 30, 20, 5, 0, -50, 0.01),     // the root of a negative pressure
    };
    for (const Real odd : {quietNaN, signallingNaN, infinity, denormal}) {
        InitialData speed = testing::workedExample();
        speed.Np = odd;
        data.push_back(speed);
        InitialData feed = testing::workedExample();
        feed.S = odd;
        data.push_back(feed);
        InitialData angle = testing::workedExample();
        angle.phiOuter = odd;
        data.push_back(angle);
    }
    std::vector<CalculationInputs> all;
    all.reserve(data.size());
    for (const InitialData& d : data) all.push_back({d, typed(100)});
    return all;
}

// The caller's environment as far as a caller can tell it: the rounding
// direction, the exception flags raised, and on x86 the x87 control word
// (traps, precision, rounding) and the SSE control and status register.
struct Environment {
    int rounding = 0;
    int flags = 0;
    std::uint16_t x87Control = 0;
    std::uint32_t mxcsr = 0;
    bool operator==(const Environment&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Environment& e) {
    return out << "rounding " << e.rounding << ", flags " << e.flags << std::hex << ", x87 control " << e.x87Control
               << ", mxcsr " << e.mxcsr << std::dec;
}

Environment environmentNow() {
    Environment e;
    e.rounding = std::fegetround();
    e.flags = std::fetestexcept(FE_ALL_EXCEPT);
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("fnstcw %0" : "=m"(e.x87Control));
    asm volatile("stmxcsr %0" : "=m"(e.mxcsr));
#endif
    return e;
}

void changeX87Control(std::uint16_t clear, std::uint16_t set) {
#if defined(__x86_64__) || defined(__i386__)
    std::uint16_t control = 0;
    asm volatile("fnstcw %0" : "=m"(control));
    control = static_cast<std::uint16_t>((control & ~clear) | set);
    asm volatile("fldcw %0" : : "m"(control));
#else
    (void)clear;
    (void)set;
#endif
}

void changeMxcsr(std::uint32_t set) {
#if defined(__x86_64__) || defined(__i386__)
    std::uint32_t mxcsr = 0;
    asm volatile("stmxcsr %0" : "=m"(mxcsr));
    mxcsr |= set;
    asm volatile("ldmxcsr %0" : : "m"(mxcsr));
#else
    (void)set;
#endif
}

// Traps on the invalid operation, division by zero and overflow, where the
// system lets a program ask for them (a processor may have no traps).
bool enableTraps() {
#if defined(__GLIBC__)
    return feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != -1;
#else
    return false;
#endif
}

struct CallerEnvironment {
    const char* what;
    // Sets the environment up; false where this system has no such.
    std::function<bool()> setUp;
};

TEST(CallerEnvironment, SameFiguresAndFaultsAndGivenBackAsItWas) {
    ASSERT_EQ(std::fesetenv(FE_DFL_ENV), 0);
    const std::vector<CalculationInputs> all = points();
    std::vector<Outcome> expected;
    expected.reserve(all.size());
    for (const CalculationInputs& in : all) expected.push_back(outcomeOf(in));
    EXPECT_EQ(expected[2].error, kDivisionByZero);
    EXPECT_EQ(expected[3].error, kOverflow);
    EXPECT_EQ(expected[5].error, kInvalidOperation) << "a speed that is not a number";

    const std::vector<CallerEnvironment> environments = {
        {"traps on", enableTraps},
        {"rounding upwards", [] { return std::fesetround(FE_UPWARD) == 0; }},
        {"rounding downwards", [] { return std::fesetround(FE_DOWNWARD) == 0; }},
        {"rounding towards zero", [] { return std::fesetround(FE_TOWARDZERO) == 0; }},
        {"flags raised before", [] { return std::feraiseexcept(FE_INEXACT | FE_UNDERFLOW) == 0; }},
        {"x87 precision of 53 bits, rounding up",
         [] {
             changeX87Control(0x0F00U, 0x0A00U);
             return kX86;
         }},
        {"tiny values flushed to zero",
         [] {
             changeMxcsr(0x8040U);  // flush-to-zero and denormals-are-zero
             return kX86;
         }},
        {"all at once",
         [] {
             const bool traps =
                 std::feraiseexcept(FE_INEXACT) == 0 && std::fesetround(FE_DOWNWARD) == 0 && enableTraps();
             changeX87Control(0x0300U, 0x0200U);
             changeMxcsr(0x8040U);
             return traps;
         }},
    };
    for (const CallerEnvironment& caller : environments) {
        SCOPED_TRACE(caller.what);
        ASSERT_EQ(std::fesetenv(FE_DFL_ENV), 0);
        if (!caller.setUp()) {
            std::fesetenv(FE_DFL_ENV);
            std::cout << "  (" << caller.what << ": not on this system)\n";
            continue;
        }
        // Nothing but the calculations runs in the caller's environment.
        const Environment before = environmentNow();
        std::vector<Outcome> outcomes;
        std::vector<Environment> after;
        outcomes.reserve(all.size());
        after.reserve(all.size());
        for (const CalculationInputs& in : all) {
            outcomes.push_back(outcomeOf(in));
            after.push_back(environmentNow());
        }
        std::fesetenv(FE_DFL_ENV);
        for (std::size_t k = 0; k < all.size(); ++k) {
            EXPECT_EQ(outcomes[k], expected[k]) << "point " << k;
            EXPECT_EQ(after[k], before) << "point " << k;
        }
    }
}

}  // namespace
}  // namespace drill
