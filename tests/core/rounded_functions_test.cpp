// The correctly rounded sine, cosine, 2^t and log2 against MPFR, which
// rounds correctly by construction: 10^7 random arguments per function
// across its range (10^9 with DRILLCALC_EXHAUSTIVE=1), and the exact
// evaluation that the quick one falls back on checked by itself.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <random>

#include "arithmetic/exact_path.h"
#include "arithmetic/rounded_functions.h"
#include "drillcalc/arithmetic.h"
#include "support/parallel_trials.h"
#include "support/x87_values.h"

namespace drill {
namespace {

using rounded::Function;
using testing::asLongDouble;
using testing::runTrials;
using testing::sameBits;
using testing::trialCount;
using testing::x87;

// π/4 held to 64 bits, times 8: the modulus of the argument reduction.
const long double kModulus = 0x1.921fb54442d1846ap+2L;

// A random extended value ±significand × 2^e with e uniform in
// [lowest, highest] and a random significand, the integer bit set.
long double randomValue(std::mt19937_64& g, int lowest, int highest, bool bothSigns) {
    std::uniform_int_distribution<int> exponent(lowest, highest);
    const std::uint64_t significand = g() | 0x8000000000000000U;
    long double v = std::ldexp(static_cast<long double>(significand), exponent(g) - 63);
    if (bothSigns && (g() & 1U) != 0) v = -v;
    return v;
}

// An argument of each function across its range, with the ranges the
// calculation uses (angles below π, exponents of a few units, bases near
// 1 and around the quantities' magnitudes) drawn more often.
long double argumentOf(Function f, std::mt19937_64& g) {
    const unsigned pick = static_cast<unsigned>(g() % 4U);
    switch (f) {
    case Function::sine:
    case Function::cosine: {
        for (;;) {
            const long double r = pick == 0 ? randomValue(g, -40, 2, true) : randomValue(g, -3, 2, true);
            if (std::fabs(r) < kModulus) return r;
        }
    }
    case Function::twoToThe: return pick == 0 ? randomValue(g, -70, 10, true) : randomValue(g, -10, 7, true);
    case Function::logTwo:
        if (pick == 0) return randomValue(g, -16445, 16383, false);
        if (pick == 1) return 1.0L + randomValue(g, -64, -2, true);
        return randomValue(g, -30, 30, false);
    }
    return 0;
}

int (*mpfrFunction(Function f))(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t) {
    switch (f) {
    case Function::sine: return mpfr_sin;
    case Function::cosine: return mpfr_cos;
    case Function::twoToThe: return mpfr_exp2;
    case Function::logTwo: return mpfr_log2;
    }
    return nullptr;
}

const char* nameOf(Function f) {
    switch (f) {
    case Function::sine: return "sin";
    case Function::cosine: return "cos";
    case Function::twoToThe: return "exp2";
    case Function::logTwo: return "log2";
    }
    return "?";
}

// MPFR's result rounded to the 64 bits of the extended significand.
long double reference(Function f, long double x) {
    thread_local struct Numbers {
        mpfr_t in, out;
        Numbers() {
            mpfr_init2(in, 64);
            mpfr_init2(out, 64);
        }
        ~Numbers() {
            mpfr_clear(in);
            mpfr_clear(out);
            mpfr_free_cache();  // the constants MPFR keeps for each thread (π, ln 2)
        }
    } n;
    mpfr_set_ld(n.in, x, MPFR_RNDN);  // exact: the same precision
    mpfr_subnormalize(n.out, mpfrFunction(f)(n.out, n.in, MPFR_RNDN), MPFR_RNDN);
    return mpfr_get_ld(n.out, MPFR_RNDN);
}

long double ours(Function f, long double x) {
    const ExtendedFormat a = x87(x);
    switch (f) {
    case Function::sine: return asLongDouble(rounded::sine(a));
    case Function::cosine: return asLongDouble(rounded::cosine(a));
    case Function::twoToThe: return asLongDouble(rounded::twoToThe(a));
    case Function::logTwo: return asLongDouble(rounded::logTwo(a));
    }
    return 0;
}

std::atomic<int> gReported{0};

bool agrees(Function f, long double x, long double got) {
    const long double want = reference(f, x);
    if (sameBits(got, want)) return true;
    if (gReported++ < 10) {
        std::printf("%s(%La) = %La, MPFR %La\n", nameOf(f), x, got, want);
    }
    return false;
}

class AgainstMpfr : public ::testing::TestWithParam<Function> {};

TEST_P(AgainstMpfr, RandomArgumentsAcrossTheRange) {
    const Function f = GetParam();
    const std::uint64_t count = trialCount(10'000'000, 1'000'000'000);
    const std::uint64_t failures = runTrials(count, static_cast<std::uint64_t>(f) + 1, [f](std::mt19937_64& g) {
        const long double x = argumentOf(f, g);
        return agrees(f, x, ours(f, x));
    });
    EXPECT_EQ(failures, 0U) << "of " << count << " arguments of " << nameOf(f);
}

// The evaluation with 256 bits and more, which the quick one needs only
// for an argument in some 2^47: by itself, on arguments of its own.
TEST_P(AgainstMpfr, ExactEvaluationByItself) {
    const Function f = GetParam();
    const std::uint64_t failures = runTrials(200'000, static_cast<std::uint64_t>(f) + 11, [f](std::mt19937_64& g) {
        long double x = argumentOf(f, g);
        if (f == Function::logTwo && x == std::ldexp(1.0L, std::ilogb(x))) x = 3;  // a power of two is exact
        if (f == Function::twoToThe && x == std::rint(x)) x += 0.5L;
        const long double got = testing::x87FromFields(rounded::exactly(f, testing::x87Fields(x)));
        return agrees(f, x, got);
    });
    EXPECT_EQ(failures, 0U);
}

INSTANTIATE_TEST_SUITE_P(Functions, AgainstMpfr,
                         ::testing::Values(Function::sine, Function::cosine, Function::twoToThe, Function::logTwo),
                         [](const ::testing::TestParamInfo<Function>& p) { return std::string(nameOf(p.param)); });

// The edges of each function: exact results, the arguments whose result
// rounds to 1 or to the argument, the ends of the ranges.
TEST(RoundedFunctions, EdgesOfTheirRanges) {
    const struct {
        Function f;
        long double x;
    } cases[] = {
        {Function::twoToThe, 0x1p-66L},
        {Function::twoToThe, -0x1p-66L},
        {Function::twoToThe, 0x1p-65L},
        {Function::twoToThe, -0x1.fffffffffffffffep-66L},
        {Function::twoToThe, 2047.9999999L},
        {Function::twoToThe, -2047.9999999L},
        {Function::twoToThe, 0.5L},
        {Function::twoToThe, -1e-10L},
        {Function::logTwo, 1.0L + 0x1p-63L},
        {Function::logTwo, 1.0L - 0x1p-64L},
        {Function::logTwo, 0x1p-16445L},
        {Function::logTwo, 0x1.fffffffffffffffep16383L},
        {Function::logTwo, 1.5L},
        {Function::logTwo, 0.75L},
        {Function::sine, 0x1p-33L},
        {Function::sine, 0x1p-32L},
        {Function::sine, -0x1.fffffffffffffffep-33L},
        {Function::sine, 0x1p-16445L},
        {Function::cosine, 0x1p-32L},
        {Function::cosine, 0x1p-33L},
        {Function::sine, 3.14159265358979323851L},
        {Function::cosine, 1.57079632679489661926L},
        {Function::sine, 6.2831853071795864768L},
        {Function::cosine, -4.71238898038468985769L},
        {Function::sine, 0.785398163397448309628L},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(agrees(c.f, c.x, ours(c.f, c.x))) << nameOf(c.f) << "(" << static_cast<double>(c.x) << ")";
    }
    // Exact results: powers of two and their logarithms.
    EXPECT_EQ(ours(Function::twoToThe, -1000), 0x1p-1000L);
    EXPECT_EQ(ours(Function::twoToThe, 3), 8.0L);
    EXPECT_EQ(ours(Function::logTwo, 1), 0.0L);
    EXPECT_FALSE(std::signbit(ours(Function::logTwo, 1)));
    EXPECT_EQ(ours(Function::logTwo, 0x1p-16445L), -16445.0L);
    EXPECT_EQ(ours(Function::logTwo, 0x1p100L), 100.0L);
}

// The model's own functions on arguments of any size: the reduction by
// 8 × (π/4 held to 64 bits) is exact, then the reduced argument's sine.
TEST(RoundedFunctions, SineAfterTheReduction) {
    const std::uint64_t failures = runTrials(1'000'000, 99, [](std::mt19937_64& g) {
        const long double x = randomValue(g, -2, 62, true);
        const long double reduced = std::fmod(x, kModulus);
        const bool sine = (g() & 1U) != 0;
        const long double got = asLongDouble((sine ? realSin(Ext(x87(x))) : realCos(Ext(x87(x)))).value());
        return agrees(sine ? Function::sine : Function::cosine, reduced, got);
    });
    EXPECT_EQ(failures, 0U);
}

}  // namespace
}  // namespace drill
