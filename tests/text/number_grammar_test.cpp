// Reading numbers from a typed line: how typed text becomes values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include "number_grammar.h"
#include "support/fault.h"
#include "support/x87_values.h"

namespace drill {
namespace {

using testing::errorNumberOf;

// Exact comparison that tells -0 from +0.
::testing::AssertionResult sameValue(ExtendedFormat value, long double expected) {
    const long double actual = testing::asLongDouble(value);
    if (actual == expected && std::signbit(actual) == std::signbit(expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual << ", expected " << expected;
}

// ---------------------------------------------------------------------------
// Values taken from a typed line

struct LineCase {
    const char* typed;
    long double first, second, third;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class ValuesOfLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ValuesOfLine, ThreeSuccessiveValues) {
    const LineCase& c = GetParam();
    LineValues line{c.typed};
    EXPECT_TRUE(sameValue(nextInputValue(line).value(), c.first)) << "first of \"" << c.typed << '"';
    EXPECT_TRUE(sameValue(nextInputValue(line).value(), c.second)) << "second of \"" << c.typed << '"';
    EXPECT_TRUE(sameValue(nextInputValue(line).value(), c.third)) << "third of \"" << c.typed << '"';
}

const LineCase kSeparatorsCases[] = {
    {"1500,20,118", 1500, 20, 118},
    {"1500 20 118", 1500, 20, 118},
    {"", 0, 0, 0},
    {"1500", 1500, 0, 0},
    {"1,,3", 1, 0, 3},
    {"1,2,3,4", 1, 2, 3},
    {"1 2,3", 1, 2, 3},
    {"  1  ,  2  ,3  ", 1, 2, 3},
    {",5", 0, 5, 0},
    {"1\t2\n3", 1, 2, 3},  // tab and line feed count as blanks
    {"1, ,3", 1, 0, 3},
};
INSTANTIATE_TEST_SUITE_P(Separators, ValuesOfLine, ::testing::ValuesIn(kSeparatorsCases));

// A character that cannot start or continue a number stops the line there.
const LineCase kUnreadableCases[] = {
    {"abc,5", 0, 0, 0},
    {"5x,7", 5, 0, 0},
    {"\"5\",6", 0, 0, 0},
    {"- 5", 0, 5, 0},
    {"12345678901234567890,7", 0, 7, 0},
    {"1.5.3", 1.5L, 0.3L, 0},
    {".5,5.", 0.5L, 5, 0},
    // An exponent letter without digits leaves reading at the letter…
    {"1E,5", 0, 0, 0},
    // …or, after a sign, at the sign, which then reads as a field of
    // its own.
    {"1E+,5", 0, 0, 5},
    {"1E-, 5", 0, 0, 5},
};
INSTANTIATE_TEST_SUITE_P(Unreadable, ValuesOfLine, ::testing::ValuesIn(kUnreadableCases));

const LineCase kFormsCases[] = {
    {"1.5e3, -.25, 2D-2", 1500, -0.25L, 0.02L},
    {"&H10, &B101, &17", 16, 5, 15},
    {"-0,+0,-.0", -0.0L, 0, -0.0L},
    // An octal field stops at the first digit that is not octal, which
    // then starts the next field.
    {"&19,4", 1, 9, 4},
    {"&H1.5", 1, 0.5L, 0},
};
INSTANTIATE_TEST_SUITE_P(Forms, ValuesOfLine, ::testing::ValuesIn(kFormsCases));

// A menu choice: nothing, text or 0 give 0; 1.0 and 1E0 give 1.
const LineCase kMenuChoiceCases[] = {
    {"", 0, 0, 0},       // nothing typed
    {"vyhod", 0, 0, 0},  // a word
    {"0", 0, 0, 0},      // zero
    {"1.0", 1, 0, 0},    // one with a point
    {"1E0", 1, 0, 0},    // one with an exponent
};
INSTANTIATE_TEST_SUITE_P(MenuChoice, ValuesOfLine, ::testing::ValuesIn(kMenuChoiceCases));

TEST(ValuesOfLine, StoringOutOfRangeValues) {
    LineValues line{"1E39,1E-50,-1E-50"};
    const Ext big = nextInputValue(line);  // read without complaint
    EXPECT_EQ(testing::asLongDouble(big.value()), 1e39L);
    EXPECT_EQ(errorNumberOf([&] { storeAsReal(big); }), kOverflow);
    const Real tiny = nextInputValue(line);
    EXPECT_EQ(tiny.value(), 0.0f);
    EXPECT_FALSE(std::signbit(tiny.value()));
    EXPECT_TRUE(std::signbit(Real(nextInputValue(line)).value()));
}

// ---------------------------------------------------------------------------
// One number

struct NumberCase {
    const char* text;
    long double value;  // 0 when invalid
    std::size_t end;    // where reading stops
    bool valid;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ParseNumber, ValueAndStop) {
    const NumberCase& c = GetParam();
    const ParsedNumber n = parseNumber(c.text, 0);
    EXPECT_EQ(n.valid, c.valid) << '"' << c.text << '"';
    EXPECT_TRUE(sameValue(n.value.value(), c.value)) << '"' << c.text << '"';
    EXPECT_EQ(n.end, c.end) << '"' << c.text << '"';
}

const NumberCase kDecimalCases[] = {
    {"1500", 1500, 4, true},
    {"+7", 7, 2, true},
    {"-0", -0.0L, 2, true},
    {"-0.000", -0.0L, 6, true},
    {".5", 0.5L, 2, true},
    {"5.", 5, 2, true},
    {"007", 7, 3, true},
    {"12ab", 12, 2, true},
    // Nothing but a sign or a point: consumed, but no number.
    {"", 0, 0, false},
    {"-", 0, 1, false},
    {"+.", 0, 2, false},
    {".", 0, 1, false},
    {"x", 0, 0, false},
    {"-&H10", 0, 1, false},
    // An exponent without a mantissa is read and makes no number.
    {"E5,1", 0, 2, false},
};
INSTANTIATE_TEST_SUITE_P(Decimal, ParseNumber, ::testing::ValuesIn(kDecimalCases));

// Each short decimal is the extended value nearest it: one rounding, not a
// product with a rounded reciprocal.
const NumberCase kRoundedOnceCases[] = {
    {"0.1", 0.1L, 3, true},
    {"0.9", 0.9L, 3, true},  // 9 × (1/10 rounded) is one ulp off
    {"1.3", 1.3L, 3, true},
    {"-.05", -0.05L, 4, true},
    {"0.003", 0.003L, 5, true},
    {"3.14159", 3.14159L, 7, true},
    {"1.23456789012345678", 1.23456789012345678L, 19, true},
    {"123456789012345678", 123456789012345678.0L, 18, true},
    {"1E27", 1e27L, 4, true},
    {"1E-27", 1e-27L, 5, true},
    {"7E28", 7e28L, 4, true},
    {"3.4028235E38", 3.4028235e38L, 12, true},
    {"123456789012345678E-40", 123456789012345678e-40L, 22, true},
    {"1.17549435E-38", 1.17549435e-38L, 14, true},
    {"9E-300", 9e-300L, 6, true},
    {"1E306", 1e306L, 5, true},
};
INSTANTIATE_TEST_SUITE_P(RoundedOnce, ParseNumber, ::testing::ValuesIn(kRoundedOnceCases));

const NumberCase kExponentCases[] = {
    {"1.5e3", 1500, 5, true},
    {"2D-2", 0.02L, 4, true},
    {"1d+2", 100, 4, true},
    {"1E0000000005", 1e5L, 12, true},
    {"1E39", 1e39L, 4, true},
    {"1E-50", 1e-50L, 5, true},
    // The letter needs a digit: reading stops at the letter, or at the
    // sign after it.
    {"1E", 0, 1, false},
    {"1E,5", 0, 1, false},
    {"1E+", 0, 2, false},
    {"1e-x", 0, 2, false},
    // Exponent above 324 in magnitude.
    {"1E325", 0, 5, false},
    {"1E400", 0, 5, false},
    {"1E-400", 0, 6, false},
    // Exponent minus fraction digits outside -306…306, even where the
    // value itself would be in range.
    {"1E307", 0, 5, false},
    {"1E324", 0, 5, false},
    {"10E306", 1e307L, 6, true},
    {"0.1E307", 1e306L, 7, true},
    {"1E-306", 1e-306L, 6, true},
    {"1E-307", 0, 6, false},
    {"100E-307", 0, 8, false},
    {"0.5E-306", 0, 8, false},
};
INSTANTIATE_TEST_SUITE_P(Exponent, ParseNumber, ::testing::ValuesIn(kExponentCases));

// Digits of the integer and fraction parts together, leading zeros counted.
const NumberCase kDigitLimitCases[] = {
    {"999999999999999999", 999999999999999999.0L, 18, true},
    {"1234567890123456789", 0, 19, false},
    {"0000000000000000001", 0, 19, false},
    {"123456789.0123456789", 0, 20, false},
    {"12345678901234567890E-5", 0, 23, false},
};
INSTANTIATE_TEST_SUITE_P(DigitLimit, ParseNumber, ::testing::ValuesIn(kDigitLimitCases));

const NumberCase kRadixCases[] = {
    {"&H10", 16, 4, true},
    {"&h1f", 31, 4, true},
    {"&H7FFF", 32767, 6, true},
    {"&HFFFF", -1, 6, true},
    {"&Hffff", -1, 6, true},
    {"&H8000", -32768, 6, true},
    {"&H0000FFFF", -1, 10, true},
    {"&O17", 15, 4, true},
    {"&o17", 15, 4, true},
    {"&Q17", 15, 4, true},
    {"&17", 15, 3, true},
    {"&177777", -1, 7, true},
    {"&B101", 5, 5, true},
    {"&b1111111111111111", -1, 18, true},
    {"&B102", 2, 4, true},
    {"&H1.5", 1, 3, true},
    {"&H10E2", 4322, 6, true},  // E is a hexadecimal digit
    // Above 65535: every digit is read, and the field gives 0.
    {"&H10000", 0, 7, false},
    {"&HFFFFFFFFFFFFFFFFFFFF", 0, 22, false},
    {"&200000", 0, 7, false},
    {"&B10000000000000000", 0, 19, false},
    // No digit after the base.
    {"&", 0, 1, false},
    {"&H", 0, 2, false},
    {"&HG", 0, 2, false},
    {"&8", 0, 1, false},
    {"&X1", 0, 1, false},
};
INSTANTIATE_TEST_SUITE_P(Radix, ParseNumber, ::testing::ValuesIn(kRadixCases));

// Beyond the exact powers of ten the value is converted exactly and
// rounded once: the same as the C library's correctly rounded strtold.
TEST(ParseNumber, FarPowersOfTenRoundedOnce) {
    std::mt19937_64 g(20);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t mantissa = g() % 1000000000000000000U + 1;
        const int scale = static_cast<int>(g() % 279U) + 28;
        const bool negative = (g() & 1U) != 0;
        const std::string text = std::to_string(mantissa) + "E" + (negative ? "-" : "") + std::to_string(scale);
        const ParsedNumber n = parseNumber(text, 0);
        ASSERT_TRUE(n.valid) << text;
        ASSERT_TRUE(sameValue(n.value.value(), std::strtold(text.c_str(), nullptr))) << text;
    }
}

TEST(ParseNumber, StartsAtTheGivenPosition) {
    const ParsedNumber n = parseNumber("12,345", 3);
    EXPECT_TRUE(n.valid);
    EXPECT_EQ(n.value.value(), ExtendedFormat(345));
    EXPECT_EQ(n.end, 6u);
    EXPECT_FALSE(parseNumber("12", 5).valid);
}

}  // namespace
}  // namespace drill
