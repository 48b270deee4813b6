// The software extended format against the x87 unit: 10^8 random operations
// of each kind (10^9 with DRILLCALC_EXHAUSTIVE=1), the operands drawn from
// every class of value (normal numbers at every exponent, pairs that
// cancel, denormals, the edges of the range, zeros, infinities, values that
// are not numbers), every result compared bit for bit.  The faults of the
// arithmetic model follow from these results alone (an infinity is error
// 6, a value that is not a number error 5 when stored), so equal bits mean
// equal faults at the same steps.
#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "drillcalc/soft_extended.h"
#include "support/parallel_trials.h"
#include "support/x87_values.h"

namespace drill {
namespace {

using testing::runTrials;
using testing::sameBits;
using testing::trialCount;

// Moves the value across by its sign, exponent and significand, with no arithmetic on the way, so
// that a mismatch in a trial comes from the operation under test.
SoftExtended soft(long double v) {
    const ExtendedFields f = testing::x87Fields(v);
    return SoftExtended::fromFields(f.negative, f.biasedExponent, f.significand);
}

// The way back for results: `soft` and `hard` bracket each operation, and the comparison is then
// made between two x87 values.
long double hard(SoftExtended v) { return testing::x87FromFields({v.negative(), v.biasedExponent(), v.significand()}); }

// The exponent is the biased one: 0 for zeros and denormals, 0x7FFF for infinities and values that
// are not numbers. The significand holds its integer bit explicitly, so callers set it themselves
// for a normal number.
long double fromFields(bool negative, int exponent, std::uint64_t significand) {
    return testing::x87FromFields({negative, exponent, significand});
}

// An operand of any class; `near` (when given) makes one close to it, so
// that sums cancel and quotients come out near 1.
long double operand(std::mt19937_64& g, const long double* near = nullptr) {
    const bool negative = (g() & 1U) != 0;
    const std::uint64_t bits = g();
    // A percentage that selects the class by the thresholds below; each branch takes the share
    // between its own threshold and the one before it.
    const unsigned pick = static_cast<unsigned>(g() % 100U);
    if (near != nullptr && pick < 25) {
        const ExtendedFields f = testing::x87Fields(*near);
        // An infinity or a value that is not a number has no close neighbour. The draw then falls
        // through, and as `pick` is below 25 it ends in the branch for normal numbers.
        if (f.biasedExponent != 0x7FFF) {
            // At most two binades away, clamped to the exponents of normal numbers: next to a
            // denormal (exponent 0) the result is 1 or 2.
            const int exponent = std::max(1, std::min(0x7FFE, f.biasedExponent + static_cast<int>(g() % 5U) - 2));
            // The shift decides how many low bits may differ: a shift of 60 changes the last four
            // at most, a shift of 0 can change them all. The integer bit is set again because the
            // change may clear it and a denormal or zero has none.
            const std::uint64_t significand = (f.significand ^ (bits >> (g() % 64U))) | 0x8000000000000000U;
            return fromFields(negative, exponent, significand);
        }
    }
    if (pick < 40) return fromFields(negative, 1 + static_cast<int>(g() % 0x7FFEU), bits | 0x8000000000000000U);
    // Magnitudes from 2^-80 to just under 2^80, whose products and quotients stay well inside the
    // range, so that rounding is tested rather than overflow.
    if (pick < 55) return fromFields(negative, 16383 - 80 + static_cast<int>(g() % 160U), bits | 0x8000000000000000U);
    // The shift binds before the mask, which clears the integer bit last. Large shifts leave few
    // bits, down to the smallest denormal or zero.
    if (pick < 65) return fromFields(negative, 0, bits >> (g() % 64U) & 0x7FFFFFFFFFFFFFFFU);  // denormal
    // Just above the denormals, where differences and quotients can drop into them; the next class
    // is its counterpart at the top, where sums and products can overflow.
    if (pick < 72) return fromFields(negative, 1 + static_cast<int>(g() % 70U), bits | 0x8000000000000000U);
    if (pick < 79) return fromFields(negative, 0x7FFE - static_cast<int>(g() % 70U), bits | 0x8000000000000000U);
    if (pick < 83) return negative ? -0.0L : 0.0L;
    if (pick < 86) return fromFields(negative, 0x7FFF, 0x8000000000000000U);  // infinity
    if (pick < 89)
        return fromFields(negative, 0x7FFF, (bits | 0xC000000000000000U) >> (g() % 2U) | 0x8000000000000000U);
    // Eighths from -125 to 125, which give exact results and ties: a remainder of 1020 becomes 20
    // / 8 = 2.5, halfway between two whole numbers.
    if (pick < 95) return static_cast<long double>(static_cast<int>(bits % 2001U) - 1000) / 8;
    // From 2^56, where the last bit is worth 2^-7, to just under 2^64, where it is worth 1: here
    // the fraction runs out of bits.
    return fromFields(negative, 16383 + 63 - static_cast<int>(g() % 8U), bits | 0x8000000000000000U);  // about 2^63
}

// Atomic, so that each mismatch gets its own number even if trials run at the same time; the limit
// of 20 is shared by all kinds.
std::atomic<int> gReported{0};

// Returns false in every case, printed or not, so that a check can read "same or report".
bool report(const char* what, long double a, long double b, const std::string& got, const std::string& want) {
    if (gReported++ < 20) {
        std::printf("%s %La %La: soft %s, x87 %s\n", what, a, b, got.c_str(), want.c_str());
    }
    return false;
}

// Shows the raw fields, which tell apart values that %La may print alike, such as two that are not
// numbers: 1.0 gives +3fff:8000000000000000.
std::string text(long double v) {
    const ExtendedFields f = testing::x87Fields(v);
    char s[64];
    std::snprintf(s,
                  sizeof s,
                  "%c%04x:%016llx",
                  f.negative ? '-' : '+',
                  f.biasedExponent,
                  static_cast<unsigned long long>(f.significand));
    return s;
}

// The order matters: `nameOf` uses the value as an index into its names, and the test adds 100 to
// it for the number it hands to `runTrials`.
enum class Kind {
    add,
    subtract,
    multiply,
    divide,
    toFloat,
    toDouble,
    fromFloat,
    fromDouble,
    fromInt,
    compare,
    nearestWhole,
    remainder
};

bool trial(Kind kind, std::mt19937_64& g) {
    // Volatile makes the compiler load the operands at run time, so that the unit does the work
    // instead of constant folding.
    volatile long double a = operand(g);
    const long double aCopy = a;
    volatile long double b = operand(g, &aCopy);
    const SoftExtended sa = soft(a);
    const SoftExtended sb = soft(b);
    // Captures by reference, so a report shows `b` as it stands at the call, also after the
    // remainder case has replaced it.
    auto binary = [&](const char* what, long double want, SoftExtended got) {
        return sameBits(hard(got), want) || report(what, a, b, text(hard(got)), text(want));
    };
    switch (kind) {
    case Kind::add: return binary("+", a + b, sa + sb);
    case Kind::subtract: return binary("-", a - b, sa - sb);
    case Kind::multiply: return binary("*", a * b, sa * sb);
    case Kind::divide: return binary("/", a / b, sa / sb);
    // Compared as bit patterns, since == would take -0 for +0 and reject equal values that are not
    // numbers.
    case Kind::toFloat: {
        const auto want = std::bit_cast<std::uint32_t>(static_cast<float>(a));
        const auto got = std::bit_cast<std::uint32_t>(sa.toFloat());
        return want == got || report("float", a, 0, std::to_string(got), std::to_string(want));
    }
    case Kind::toDouble: {
        const auto want = std::bit_cast<std::uint64_t>(static_cast<double>(a));
        const auto got = std::bit_cast<std::uint64_t>(sa.toDouble());
        return want == got || report("double", a, 0, std::to_string(got), std::to_string(want));
    }
    case Kind::fromFloat: {
        const float f = bitPattern<float>(static_cast<std::uint32_t>(g()));
        volatile float vf = f;
        return binary("from float", static_cast<long double>(vf), SoftExtended(f));
    }
    case Kind::fromDouble: {
        const double d = std::bit_cast<double>(g());
        volatile double vd = d;
        return binary("from double", static_cast<long double>(vd), SoftExtended(d));
    }
    case Kind::fromInt: {
        const auto i = static_cast<int>(static_cast<std::uint32_t>(g()));
        volatile int vi = i;
        if (!binary("from int", static_cast<long double>(vi), SoftExtended(i))) return false;
        // The random shift gives whole numbers of every length up to 64 bits, including those
        // above the signed range.
        const std::uint64_t whole = g() >> (g() % 64U);
        volatile std::uint64_t vw = whole;
        return binary("from whole", static_cast<long double>(vw), SoftExtended::fromWhole(whole));
    }
    // One bit for each operator: equal operands give 1 + 8 + 32 = 41, a < b gives 2 + 4 + 8 = 14,
    // and an operand that is not a number leaves only != with 2.
    case Kind::compare: {
        const unsigned want = (a == b ? 1U : 0U) | (a != b ? 2U : 0U) | (a < b ? 4U : 0U) | (a <= b ? 8U : 0U) |
                              (a > b ? 16U : 0U) | (a >= b ? 32U : 0U);
        const unsigned got = (sa == sb ? 1U : 0U) | (sa != sb ? 2U : 0U) | (sa < sb ? 4U : 0U) | (sa <= sb ? 8U : 0U) |
                             (sa > sb ? 16U : 0U) | (sa >= sb ? 32U : 0U);
        return want == got || report("compare", a, b, std::to_string(got), std::to_string(want));
    }
    case Kind::nearestWhole: {
        if (!binary("rint", std::rint(a), sa.nearestWhole())) return false;
        // Written as a negation so that values that are not numbers stop here too; beyond the
        // bound `llrint` could leave the range of its result.
        if (!(std::fabs(a) < 0x1p62L)) return true;
        const long long want = std::llrint(a);
        const std::int64_t got = sa.toWhole();
        return want == got || report("llrint", a, 0, std::to_string(got), std::to_string(want));
    }
    case Kind::remainder: {
        // The reduction's own case first: a large argument and the modulus.
        if ((g() & 1U) != 0) b = 0x1.921fb54442d1846ap+2L;
        // `sb` was made from the earlier `b`, so the divisor has to be converted again.
        const SoftExtended sbNow = soft(b);
        return binary("fmod", std::fmod(a, b), remainder(sa, sbNow));
    }
    }
    return false;
}

std::string nameOf(const ::testing::TestParamInfo<Kind>& info) {
    static const char* const kNames[] = {"add",
                                         "subtract",
                                         "multiply",
                                         "divide",
                                         "toFloat",
                                         "toDouble",
                                         "fromFloat",
                                         "fromDouble",
                                         "fromInt",
                                         "compare",
                                         "nearestWhole",
                                         "remainder"};
    return kNames[static_cast<int>(info.param)];
}

class AgainstTheX87Unit : public ::testing::TestWithParam<Kind> {};

TEST_P(AgainstTheX87Unit, RandomOperationsBitForBit) {
    const Kind kind = GetParam();
    // The remainder's long division takes up to 32767 steps: fewer trials.
    const std::uint64_t count =
        kind == Kind::remainder ? trialCount(10'000'000, 100'000'000) : trialCount(100'000'000, 1'000'000'000);
    const std::uint64_t failures =
        runTrials(count, static_cast<std::uint64_t>(kind) + 100, [kind](std::mt19937_64& g) { return trial(kind, g); });
    EXPECT_EQ(failures, 0U) << "of " << count;
}

// A kind left out of this list is not tested, and nothing reports it.
INSTANTIATE_TEST_SUITE_P(Operations, AgainstTheX87Unit,
                         ::testing::Values(Kind::add, Kind::subtract, Kind::multiply, Kind::divide, Kind::toFloat,
                                           Kind::toDouble, Kind::fromFloat, Kind::fromDouble, Kind::fromInt,
                                           Kind::compare, Kind::nearestWhole, Kind::remainder),
                         nameOf);

// Two values that are not numbers with the same payload: which one an
// operation passes on, whatever their signs and quiet bits (random operands
// almost never meet so).
TEST(AgainstTheX87Unit, ValuesThatAreNotNumbersWithOnePayload) {
    for (const std::uint64_t quietA : {std::uint64_t{0x4000000000000000U}, std::uint64_t{0}}) {
        for (const std::uint64_t quietB : {std::uint64_t{0x4000000000000000U}, std::uint64_t{0}}) {
            for (const bool negativeA : {false, true}) {
                for (const bool negativeB : {false, true}) {
                    // The payload 0x1234 keeps the value from being an infinity when the quiet bit
                    // is clear. With equal quiet bits the two significands are identical, and only
                    // the signs can tell the operands apart.
                    volatile long double a = fromFields(negativeA, 0x7FFF, 0x8000000000001234U | quietA);
                    volatile long double b = fromFields(negativeB, 0x7FFF, 0x8000000000001234U | quietB);
                    const SoftExtended sa = soft(a);
                    const SoftExtended sb = soft(b);
                    EXPECT_TRUE(sameBits(hard(sa + sb), a + b)) << text(a) << " + " << text(b);
                    EXPECT_TRUE(sameBits(hard(sa - sb), a - b)) << text(a) << " - " << text(b);
                    EXPECT_TRUE(sameBits(hard(sa * sb), a * b)) << text(a) << " * " << text(b);
                    EXPECT_TRUE(sameBits(hard(sa / sb), a / b)) << text(a) << " / " << text(b);
                }
            }
        }
    }
}

}  // namespace
}  // namespace drill
