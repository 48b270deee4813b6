// The shortest digits of a float found in whole numbers, and their layout,
// against std::to_chars: the same text for every float tried.  A normal run
// tries every float of one binade and a few million drawn from the whole
// range; DRILLCALC_EXHAUSTIVE=1 tries all 2^31
// positive finite floats.
#include <gtest/gtest.h>

#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <random>
#include <string>

#include "shortest_digits.h"
#include "support/parallel_trials.h"

namespace drill {
namespace {

float floatOf(std::uint32_t bits) {
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

std::string standardText(float f) {
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, f).ptr};
}

// The text from the digits, or "" when they were not found.
std::string textFromDigits(float f) {
    const std::optional<DecimalDigits> d = shortestFloatDigits(f);
    if (!d) return "";
    const std::string digits = std::to_string(d->digits);
    std::string out;
    appendDigitsLaidOut(out, digits, d->exponent + static_cast<int>(digits.size()) - 1, static_cast<double>(f));
    return out;
}

// Compares one float; the first few disagreements are reported.
class Checker {
public:
    bool check(std::uint32_t bits) {
        const float f = floatOf(bits);
        const std::string got = textFromDigits(f);
        // Below 2^-73 the digits may be left to the caller.
        if (got.empty() && f < 0x1p-73F) return true;
        const std::string want = standardText(f);
        if (got == want) return true;
        const std::lock_guard lock(mutex_);
        if (++reported_ <= 10)
            ADD_FAILURE() << "bits 0x" << std::hex << bits << ": '" << got << "', want '" << want << "'";
        return false;
    }

private:
    std::mutex mutex_;
    int reported_ = 0;
};

TEST(ShortestFloatDigits, EdgesOfTheFormat) {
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
    for (const std::uint32_t bits : cases) EXPECT_TRUE(checker.check(bits)) << std::hex << bits;
    // No digits for what is no positive finite number.
    for (const std::uint32_t bits : {0x00000000U, 0x80000000U, 0xBF800000U, 0x7F800000U, 0x7FC00000U}) {
        EXPECT_FALSE(shortestFloatDigits(floatOf(bits)).has_value()) << std::hex << bits;
    }
}

// Every float of one binade, [512, 1024) (the temperatures of a study), and
// every power of two with its neighbours.
TEST(ShortestFloatDigits, EveryFloatOfABinadeAndThePowersOfTwo) {
    Checker checker;
    const std::uint32_t first = 0x44000000;  // 512
    const std::uint32_t last = 0x44800000;   // 1024
    std::atomic<std::uint32_t> next{first};
    const std::uint64_t failures =
        testing::runTrials(last - first, 1, [&](std::mt19937_64&) { return checker.check(next++); });
    EXPECT_EQ(failures, 0U);
    for (std::uint32_t exponent = 0; exponent < 255; ++exponent) {
        const std::uint32_t power = exponent << 23;
        for (const std::uint32_t bits : {power, power + 1, power - 1, power + 0x7FFFFF}) {
            if (bits < 0x7F800000U) {
                EXPECT_TRUE(checker.check(bits));
            }
        }
    }
}

TEST(ShortestFloatDigits, FloatsFromTheWholeRange) {
    Checker checker;
    const std::uint64_t count = testing::trialCount(std::uint64_t{1} << 23, std::uint64_t{1} << 31);
    const bool everyOne = count == std::uint64_t{1} << 31;
    std::atomic<std::uint32_t> next{0};
    const std::uint64_t failures = testing::runTrials(count, 2, [&](std::mt19937_64& random) {
        const std::uint32_t bits = everyOne ? next++ : static_cast<std::uint32_t>(random()) & 0x7FFFFFFFU;
        return bits >= 0x7F800000U || checker.check(bits);
    });
    EXPECT_EQ(failures, 0U);
}

}  // namespace
}  // namespace drill
