// The 128-bit whole numbers: worked values (computed apart, in Python's
// integers) for the carries, borrows and the corrections of the long
// division, and the compiler's own 128-bit operations against the ones
// written out in 64-bit halves on random operands of every width, so that a
// build without the compiler's type (MSVC) computes what this one does.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "drillcalc/uint128.h"

namespace drill {
namespace {

constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

TEST(UInt128, CarriesAndBorrowsCrossTheHalves) {
    EXPECT_EQ(UInt128(0, kAllOnes) + 1U, UInt128(1, 0));
    EXPECT_EQ(UInt128(1, 0) - 1U, UInt128(0, kAllOnes));
    EXPECT_EQ(UInt128{} - 1U, UInt128(kAllOnes, kAllOnes));  // wraps as unsigned types do
    EXPECT_EQ(UInt128(kAllOnes, kAllOnes) + 1U, UInt128{});
    EXPECT_LT(UInt128(0, kAllOnes), UInt128(1, 0));
    EXPECT_GT(UInt128(1, 0), UInt128(0, kAllOnes));
    EXPECT_EQ(UInt128(1U) << 127, UInt128(0x8000000000000000U, 0));
    EXPECT_EQ(UInt128(0x8000000000000000U, 0) >> 127, UInt128(1U));
    EXPECT_EQ(UInt128(0, 0x8000000000000001U) << 1, UInt128(1, 2));
    EXPECT_EQ(countlZero(UInt128{}), 128);
    EXPECT_EQ(countlZero(UInt128(1, 0)), 63);
    EXPECT_EQ(bitWidth(UInt128(0, 5)), 3);
}

TEST(UInt128, ProductsAreExact) {
    struct Case {
        std::uint64_t a, b;
        UInt128 want;
    };
    const Case cases[] = {
        {kAllOnes, kAllOnes, {0xFFFFFFFFFFFFFFFEU, 1}},  // (2^64 - 1)^2 = 2^128 - 2^65 + 1
        {0x123456789ABCDEF0U, 0x0FEDCBA987654321U, {0x0121FA00AD77D742U, 0x2236D88FE5618CF0U}},
        {0x8000000000000000U, 2, {1, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UInt128::product(c.a, c.b), c.want) << c.a << " × " << c.b;
        EXPECT_EQ(portable128::product(c.a, c.b), c.want) << c.a << " × " << c.b;
    }
    // 10^19 × 10^19 = 10^38, wrapping nothing.
    EXPECT_EQ(UInt128(10'000'000'000'000'000'000U) * 10'000'000'000'000'000'000U,
              UInt128(0x4B3B4CA85A86C47AU, 0x098A224000000000U));
}

// Each path of the long division: a divisor of one half (with the dividend
// above and below it) and of two halves, whose estimated quotient needs its
// correction.
TEST(UInt128, DivisionGivesTheQuotientAndRemainder) {
    struct Case {
        UInt128 n, d, quotient, remainder;
    };
    const UInt128 top(kAllOnes, kAllOnes);
    const Case cases[] = {
        {{0x4B3B4CA85A86C47AU, 0x098A224000000000U}, 7, {0x0ABF54180CEEAE5AU, 0x93A604E492492492U}, 2},  // 10^38 / 7
        {{kAllOnes, 0}, kAllOnes, {1, 0}, 0},
        {{0xFFFFFFFFFFFFFFFEU, 1}, kAllOnes, kAllOnes, 0},
        {{0x7FFFFFFFFFFFFFFFU, kAllOnes}, 0x8000000000000001U, 0xFFFFFFFFFFFFFFFEU, 1},
        {top, {1, 1}, kAllOnes, 0},
        {top, {0x8000000000000000U, 1}, 1, {0x7FFFFFFFFFFFFFFFU, 0xFFFFFFFFFFFFFFFEU}},
        {{5, 0}, {5, 1}, 0, {5, 0}},
        {12345, 12345, 1, 0},
    };
    for (const Case& c : cases) {
        const WideDivision got = divideWithRemainder(c.n, c.d);
        EXPECT_EQ(got.quotient, c.quotient)
            << c.n.high() << ":" << c.n.low() << " / " << c.d.high() << ":" << c.d.low();
        EXPECT_EQ(got.remainder, c.remainder);
        const WideDivision portable = portable128::divide(c.n, c.d);
        EXPECT_EQ(portable.quotient, c.quotient);
        EXPECT_EQ(portable.remainder, c.remainder);
    }
}

#if defined(__SIZEOF_INT128__)
// An operand of any width from 0 to 128 bits.
UInt128 operand(std::mt19937_64& g) {
    const auto width = static_cast<int>(g() % 129U);
    const UInt128 bits(g(), g());
    return width == 0 ? UInt128{} : bits >> (128 - width);
}

using Native = unsigned __int128;
Native builtIn(UInt128 a) { return static_cast<Native>(a.high()) << 64 | a.low(); }

TEST(UInt128, TheCompilersOperationsAndThePortableOnesAgree) {
    std::mt19937_64 g(7);
    for (int i = 0; i < 1'000'000; ++i) {
        const UInt128 a = operand(g);
        UInt128 b = operand(g);
        const auto count = static_cast<int>(g() % 128U);
        ASSERT_EQ(UInt128::product(a.low(), b.high()), portable128::product(a.low(), b.high()));
        // One formula on the 64-bit product for both builds: against the
        // compiler's own 128-bit product.
        ASSERT_EQ(builtIn(a * b), builtIn(a) * builtIn(b));
        ASSERT_EQ(a << count, portable128::shiftLeft(a, count));
        ASSERT_EQ(a >> count, portable128::shiftRight(a, count));
        if (b == 0) b = 1;
        const WideDivision native = divideWithRemainder(a, b);
        const WideDivision portable = portable128::divide(a, b);
        ASSERT_EQ(native.quotient, portable.quotient)
            << a.high() << ":" << a.low() << " / " << b.high() << ":" << b.low();
        ASSERT_EQ(native.remainder, portable.remainder);
        // And what a division is, whichever path: n = q d + r with r < d.
        ASSERT_LT(portable.remainder, b);
        ASSERT_EQ(portable.quotient * b + portable.remainder, a);
    }
}
#endif

}  // namespace
}  // namespace drill
