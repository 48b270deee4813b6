// Decimal numbers of any length against MPFR: the extended value nearest
// the text, ties to even, over the whole extended range, denormals and
// the ends included, however many digits the text has.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "long_decimal.h"
#include "support/x87_values.h"

namespace drill {
namespace {

using testing::asLongDouble;
using testing::sameBits;

// The extended format in MPFR's terms: 64 bits, the least denormal
// 2^-16445 = 0.1 × 2^-16444, the largest value below 2^16384.
struct ExtendedRange {
    ExtendedRange() {
        mpfr_set_emin(-16444);
        mpfr_set_emax(16384);
    }
    ~ExtendedRange() {
        mpfr_set_emin(mpfr_get_emin_min());
        mpfr_set_emax(mpfr_get_emax_max());
    }
};

long double reference(const std::string& text) {
    const ExtendedRange range;
    mpfr_t x;
    mpfr_init2(x, 64);
    const int inexact = mpfr_set_str(x, text.c_str(), 10, MPFR_RNDN);
    mpfr_subnormalize(x, mpfr_check_range(x, inexact, MPFR_RNDN), MPFR_RNDN);
    const long double v = mpfr_get_ld(x, MPFR_RNDN);
    mpfr_clear(x);
    return v;
}

long double ours(const std::string& text) {
    const LongDecimalScan scan = scanLongDecimal(text, 0);
    EXPECT_TRUE(scan.valid && scan.end == text.size()) << text;
    return asLongDouble(nearestValue(scan.number));
}

void expectNearest(const std::string& text) {
    const long double expected = reference(text);
    const long double actual = ours(text);
    EXPECT_TRUE(sameBits(actual, expected))
        << text.substr(0, 80) << (text.size() > 80 ? "..." : "") << " (" << text.size() << " characters): got "
        << actual << ", expected " << expected;
}

// The exact decimal text of `x` (exact when `digits` covers its expansion).
std::string exactText(mpfr_t x, std::size_t digits) {
    mpfr_exp_t exponent = 0;
    char* d = mpfr_get_str(nullptr, &exponent, 10, digits, x, MPFR_RNDN);
    std::string text = d;
    mpfr_free_str(d);
    const bool negative = text.front() == '-';
    if (negative) text.erase(0, 1);
    return std::string(negative ? "-" : "") + "0." + text + "e" + std::to_string(exponent);
}

// The numbers halfway between neighbouring extended values, and those just
// above and below them, where the rounding turns: ties go to the even
// significand, and one digit a thousand places on decides.
std::vector<std::string> halfwayTexts(std::mt19937_64& random, long binaryExponent, int count) {
    std::vector<std::string> texts;
    mpfr_t h;
    mpfr_init2(h, 80);
    for (int k = 0; k < count; ++k) {
        const std::uint64_t significand = random() | 0x8000000000000000U;
        // (2 × significand + 1) × 2^(e - 1): halfway above significand × 2^e.
        mpfr_set_uj(h, significand, MPFR_RNDN);
        mpfr_mul_2ui(h, h, 1, MPFR_RNDN);
        mpfr_add_ui(h, h, 1, MPFR_RNDN);
        mpfr_mul_2si(h, h, binaryExponent - 1, MPFR_RNDN);
        const std::size_t digits = static_cast<std::size_t>(std::labs(binaryExponent)) + 100;
        std::string exact = exactText(h, digits);
        const std::size_t e = exact.find('e');
        std::string mantissa = exact.substr(0, e);
        const std::string exponent = exact.substr(e);
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        texts.push_back(mantissa + exponent);
        std::string above = mantissa;
        above.append(1000, '0').append("1").append(exponent);
        texts.push_back(above);
        std::string below = mantissa;
        below.back() = static_cast<char>(below.back() - 1);  // its last digit is not 0
        below.append(1000, '9').append(exponent);
        texts.push_back(below);
    }
    mpfr_clear(h);
    return texts;
}

std::string randomDigits(std::mt19937_64& random, std::size_t n) {
    std::string digits;
    for (std::size_t i = 0; i < n; ++i) digits += static_cast<char>('0' + random() % 10);
    digits[0] = static_cast<char>('1' + random() % 9);
    return digits;
}

TEST(LongDecimal, LongTextsAreReadCorrectlyRounded) {
    std::mt19937_64 random(20261226);
    for (const std::size_t length : {19, 25, 40, 400, 3000}) {
        for (int k = 0; k < 200; ++k) {
            const long exponent = static_cast<long>(random() % 9800) - 4900;
            expectNearest(randomDigits(random, length) + "e" + std::to_string(exponent));
            expectNearest("0." + randomDigits(random, length));
        }
    }
}

TEST(LongDecimal, HalfwayCasesGoToTheEvenNeighbourUnlessADigitFarOnSaysOtherwise) {
    std::mt19937_64 random(7);
    for (const long binaryExponent : {-63L, -70L, -130L, -200L, 0L, 40L, 300L}) {
        for (const std::string& text : halfwayTexts(random, binaryExponent, 20)) expectNearest(text);
    }
}

TEST(LongDecimal, TheEndsOfTheRangeAndTheDenormals) {
    std::mt19937_64 random(11);
    // Halfway between denormals: texts of some 11,500 digits.
    for (const std::string& text : halfwayTexts(random, -16445, 3)) expectNearest(text);
    for (const std::string& text : halfwayTexts(random, -16400, 2)) expectNearest(text);
    for (const char* text : {"1e4932",
                             "1.18973149535723176502e4932",  // the largest value, to 21 digits
                             "1.18973149535723176509e4932",  // beyond the halfway point: infinity
                             "1e4933",
                             "3.3621031431120935063e-4932",  // the least normal value
                             "3.6451995318824746025e-4951",  // the least denormal
                             "1.8225997659412373012e-4951",  // half of it: to 0 by the tie
                             "1.8225997659412373013e-4951",  // just above: the least denormal
                             "1e-4951",
                             "1e-5000",
                             "4.2e-4940"}) {
        expectNearest(text);
    }
}

TEST(LongDecimal, ManyZerosAndExponents) {
    const std::string zeros(5000, '0');
    for (const std::string& text : {"0." + zeros + "1e5000",
                                    "1" + zeros + "e-5000",
                                    "1" + zeros + "1e-5000",
                                    "0." + zeros + "9812317788600922e4990",
                                    std::string("0.009812317788600922"),
                                    "1" + std::string(15000, '0') + "e-15000",
                                    std::string("123456789012345678901234567890")}) {
        expectNearest(text);
    }
    // Beyond any exponent MPFR takes: still infinity or 0.
    EXPECT_EQ(ours("1e99999999999999999999999999"), __builtin_infl());
    EXPECT_EQ(ours("1e-99999999999999999999999999"), 0.0L);
    EXPECT_EQ(ours("-0." + zeros), 0.0L);
}

// Reading stops before a letter that begins no exponent, so that a unit
// may follow the number.
TEST(LongDecimal, WhereTheNumberEnds) {
    struct Case {
        const char* text;
        std::size_t end;
        bool valid;
    };
    for (const Case& c : {Case{"30deg", 2, true},
                          Case{"1e5bar", 3, true},
                          Case{"2.5e-3mm", 6, true},
                          Case{"5E", 1, true},
                          Case{"5e+", 1, true},
                          Case{"7D2", 3, true},
                          Case{".", 1, false},
                          Case{"-", 1, false},
                          Case{"x", 0, false}}) {
        const LongDecimalScan scan = scanLongDecimal(c.text, 0);
        EXPECT_EQ(scan.end, c.end) << c.text;
        EXPECT_EQ(scan.valid, c.valid) << c.text;
    }
}

}  // namespace
}  // namespace drill
