// The shortest number texts of a standard library without the floating-point
// conversions of <charconv>, against std::to_chars: the same text for every
// number tried.  A normal run tries every float of one binade and a few
// million drawn from the whole range; DRILLCALC_EXHAUSTIVE=1 tries all 2^31
// positive finite floats.
#include <gtest/gtest.h>

#include <atomic>
#include <charconv>
#include <cstdint>
#include <limits>
#include <mutex>
#include <random>
#include <string>
#include <type_traits>

#include "drillcalc/bit_pattern.h"
#include "shortest_digits.h"
#include "support/parallel_trials.h"

namespace drill {
namespace {

float floatOf(std::uint32_t bits) { return bitPattern<float>(bits); }
double doubleOf(std::uint64_t bits) { return bitPattern<double>(bits); }

template <class Number>
std::string standardText(Number x) {
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, x).ptr};
}

template <class Number>
std::string textWithoutCharconv(Number x) {
    std::string out;
    appendShortestWithoutCharconv(out, x);
    return out;
}

// Compares one number; the first few disagreements are reported.
class Checker {
public:
    template <class Number>
    bool check(Number x) {
        const std::string got = textWithoutCharconv(x);
        const std::string want = standardText(x);
        if (got == want) return true;
        return report(x, "'" + got + "', want '" + want + "'");
    }

    // A float from its bits; from 2^-73 up its digits must come from the
    // whole-number arithmetic, not the slow search by printing.
    bool checkFloat(std::uint32_t bits) {
        const float f = floatOf(bits);
        if (f >= 0x1p-73F && f <= std::numeric_limits<float>::max() && !shortestFloatDigits(f)) {
            return report(f, "no whole-number digits");
        }
        return check(f);
    }

private:
    template <class Number>
    bool report(Number x, const std::string& what) {
        const std::lock_guard lock(mutex_);
        if (++reported_ <= 10) {
            ADD_FAILURE() << "bits 0x" << std::hex
                          << bitPattern<std::conditional_t<sizeof(Number) == 4, std::uint32_t, std::uint64_t>>(x)
                          << ": " << what;
        }
        return false;
    }

    std::mutex mutex_;
    int reported_ = 0;
};

TEST(ShortestWithoutCharconv, EdgesOfTheFormat) {
    Checker checker;
    const std::uint32_t cases[] = {
        0x00000001,  // the smallest denormal
        0x007FFFFF,  // the largest denormal
        0x00800000,  // the smallest normal
        0x1E3CE508,  // about 1e-20
        0x1F800000,  // 2^-64
        0x3F800000,  // 1
        0x3F7FFFFF,  // just below 1
        0x3DCCCCCD,  // 0.1
        0x447A0000,  // 1000
        0x4B7FFFFF,  // 2^24 - 1
        0x4B800000,  // 2^24
        0x4B800001,  // 2^24 + 2
        0x7F7FFFFF,  // the largest float
        0x7E967699,  // 1e38
        0x5368D4A5,  // 1e12
    };
    for (const std::uint32_t bits : cases) {
        EXPECT_TRUE(checker.checkFloat(bits)) << std::hex << bits;
        EXPECT_TRUE(checker.checkFloat(bits | 0x80000000U)) << std::hex << bits;  // its negative
    }
    // Zeros, infinities and NaNs with either sign: no whole-number digits,
    // but the same texts.
    for (const std::uint32_t bits :
         {0x00000000U, 0x80000000U, 0xBF800000U, 0x7F800000U, 0xFF800000U, 0x7FC00000U, 0xFFC00000U}) {
        EXPECT_FALSE(shortestFloatDigits(floatOf(bits)).has_value()) << std::hex << bits;
        EXPECT_TRUE(checker.checkFloat(bits)) << std::hex << bits;
    }
}

// Every float of one binade, [512, 1024) (the temperatures of a study), and
// every power of two with its neighbours.
TEST(ShortestWithoutCharconv, EveryFloatOfABinadeAndThePowersOfTwo) {
    Checker checker;
    const std::uint32_t first = 0x44000000;  // 512
    const std::uint32_t last = 0x44800000;   // 1024
    std::atomic<std::uint32_t> next{first};
    const std::uint64_t failures =
        testing::runTrials(last - first, 1, [&](std::mt19937_64&) { return checker.checkFloat(next++); });
    EXPECT_EQ(failures, 0U);
    for (std::uint32_t exponent = 0; exponent < 255; ++exponent) {
        const std::uint32_t power = exponent << 23;
        for (const std::uint32_t bits : {power, power + 1, power - 1, power + 0x7FFFFF}) {
            if (bits < 0x7F800000U) {
                EXPECT_TRUE(checker.checkFloat(bits));
            }
        }
    }
}

TEST(ShortestWithoutCharconv, FloatsFromTheWholeRange) {
    Checker checker;
    const std::uint64_t count = testing::trialCount(std::uint64_t{1} << 23, std::uint64_t{1} << 31);
    const bool everyOne = count == std::uint64_t{1} << 31;
    std::atomic<std::uint32_t> next{0};
    const std::uint64_t failures = testing::runTrials(count, 2, [&](std::mt19937_64& random) {
        const std::uint32_t bits = everyOne ? next++ : static_cast<std::uint32_t>(random()) & 0x7FFFFFFFU;
        return bits >= 0x7F800000U || checker.checkFloat(bits);
    });
    EXPECT_EQ(failures, 0U);
}

// Doubles are found by printing each length and reading it back: the edges
// of the format, every power of two with its neighbours (where the spacing
// below halves), and bit patterns drawn at random, signs and NaNs among them.
TEST(ShortestWithoutCharconv, Doubles) {
    Checker checker;
    for (const double x : {0.0,
                           -0.0,
                           0.1,
                           1.0 / 3,
                           1e23,
                           9007199254740993.0,
                           123456789012345680000.0,
                           1e300,
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(),
                           -std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_TRUE(checker.check(x)) << x;
        EXPECT_TRUE(checker.check(-x)) << x;
    }
    for (std::uint64_t exponent = 0; exponent < 2047; ++exponent) {
        const std::uint64_t power = exponent << 52;
        for (const std::uint64_t bits : {power, power + 1, power - 1, power + 0xFFFFFFFFFFFFFU}) {
            if (bits < 0x7FF0000000000000U) {
                EXPECT_TRUE(checker.check(doubleOf(bits)));
            }
        }
    }
    const std::uint64_t count = testing::trialCount(std::uint64_t{1} << 17, std::uint64_t{1} << 27);
    const std::uint64_t failures =
        testing::runTrials(count, 3, [&](std::mt19937_64& random) { return checker.check(doubleOf(random())); });
    EXPECT_EQ(failures, 0U);
}

}  // namespace
}  // namespace drill
