// An independent check of the number templates.
//
// The fields and standard number texts are computed a second time, here,
// by a deliberately plain method: the exact decimal expansion of the
// binary32 value in big-number arithmetic (no floating point at all),
// the 16-digit rounding done on that digit string, and the rounding to the
// template's decimals done on a 16-digit integer.  Both implementations
// must agree on every value tried.
//
// A normal run tries a few million values chosen where the rules are
// delicate.  With DRILLCALC_EXHAUSTIVE=1 in the environment one more test
// tries all 2^32 bit patterns on every core.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "number_format.h"
#include "report_templates.h"
#include "support/parallel_trials.h"
#include "support/real_values.h"
#include "support/templates.h"

namespace drill {
namespace {

using testing::bits;
using testing::fromBits;
using testing::typed;

// ---- the reference: exact decimal arithmetic --------------------------

// A natural number in base 10^9, least significant limb first.
using Limbs = std::vector<std::uint32_t>;
constexpr std::uint32_t kLimbBase = 1000000000;

Limbs timesSmall(const Limbs& a, std::uint32_t factor) {
    Limbs r;
    r.reserve(a.size() + 1);
    std::uint64_t carry = 0;
    for (std::uint32_t limb : a) {
        const std::uint64_t t = std::uint64_t{limb} * factor + carry;
        r.push_back(static_cast<std::uint32_t>(t % kLimbBase));
        carry = t / kLimbBase;
    }
    while (carry != 0) {
        r.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
        carry /= kLimbBase;
    }
    return r;
}

std::string decimalDigits(const Limbs& a) {
    std::string s = std::to_string(a.back());
    for (auto i = a.size() - 1; i-- > 0;) {
        const std::string limb = std::to_string(a[i]);
        s.append(9 - limb.size(), '0');
        s += limb;
    }
    return s;
}

// 5^k for k = 0 … 149 and 2^k for k = 0 … 104: every binary32 value is an
// integer below 2^24 times one of them (divided by 10^k for the fives).
struct PowerTables {
    std::vector<Limbs> fives, twos;
    PowerTables() {
        fives.push_back({1});
        twos.push_back({1});
        for (int k = 1; k <= 149; ++k) fives.push_back(timesSmall(fives.back(), 5));
        for (int k = 1; k <= 104; ++k) twos.push_back(timesSmall(twos.back(), 2));
    }
};

const PowerTables& powers() {
    static const PowerTables tables;
    return tables;
}

// |x| = digits × 10^scale exactly, digits without leading or trailing zeros.
struct ExactDecimal {
    bool negative = false;
    bool zero = false;
    std::string digits;
    int scale = 0;

    // The decimal exponent of the first digit.
    int leadExponent() const { return static_cast<int>(digits.size()) - 1 + scale; }
};

ExactDecimal exactDecimal(std::uint32_t bits) {
    ExactDecimal v;
    v.negative = (bits >> 31) != 0;
    const std::uint32_t biased = (bits >> 23) & 0xFF;
    const std::uint32_t fraction = bits & 0x7FFFFF;
    // |x| = mantissa × 2^twoExponent
    const std::uint32_t mantissa = biased == 0 ? fraction : (fraction | 0x800000);
    const int twoExponent = (biased == 0 ? 1 : static_cast<int>(biased)) - 150;
    if (mantissa == 0) {
        v.zero = true;
        return v;
    }
    if (twoExponent >= 0) {
        v.digits = decimalDigits(timesSmall(powers().twos[twoExponent], mantissa));
    } else {
        // m × 2^-k = m × 5^k / 10^k
        v.digits = decimalDigits(timesSmall(powers().fives[-twoExponent], mantissa));
        v.scale = twoExponent;
    }
    while (v.digits.back() == '0') {
        v.digits.pop_back();
        ++v.scale;
    }
    return v;
}

// |x| rounded to 16 significant digits: significand × 10^(exponent − 15),
// 10^15 ≤ significand < 10^16.
struct SixteenDigits {
    std::uint64_t significand;
    int exponent;
};

constexpr std::uint64_t kTenTo15 = 1000000000000000ULL;
constexpr std::uint64_t kTenTo16 = 10000000000000000ULL;

SixteenDigits roundToSixteen(const ExactDecimal& v) {
    SixteenDigits r{0, v.leadExponent()};
    for (std::size_t i = 0; i < 16; ++i) {
        r.significand = r.significand * 10 + (i < v.digits.size() ? v.digits[i] - '0' : 0);
    }
    if (v.digits.size() > 16) {
        // Beyond the 17th digit there is something non-zero whenever there
        // is anything at all: the digits carry no trailing zeros.
        const char next = v.digits[16];
        const bool moreBeyond = v.digits.size() > 17;
        const bool up = next > '5' || (next == '5' && (moreBeyond || r.significand % 2 == 1));
        if (up && ++r.significand == kTenTo16) {
            r.significand = kTenTo15;
            ++r.exponent;
        }
    }
    return r;
}

std::string threeDigits(int n) {
    return {static_cast<char>('0' + n / 100), static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

std::string referenceStandardText(const ExactDecimal& v) {
    if (v.zero) return " 0 ";
    std::string text(1, v.negative ? '-' : ' ');
    if (v.scale >= 0 && v.leadExponent() < 16) {
        text += v.digits;
        text.append(static_cast<std::size_t>(v.scale), '0');
        return text + ' ';
    }
    const SixteenDigits r = roundToSixteen(v);
    const std::string d = std::to_string(r.significand);
    const int x = r.exponent;
    std::string body;
    std::string exponentPart;
    if (x >= 0 && x <= 15) {
        body = d.substr(0, x + 1) + "." + d.substr(x + 1);
    } else if (x == -1) {
        body = "." + d;
    } else {
        body = d.substr(0, 1) + "." + d.substr(1);
        exponentPart = (x < 0 ? "E-" : "E+") + threeDigits(std::abs(x));
    }
    while (body.back() == '0') body.pop_back();
    if (body.back() == '.') body.pop_back();
    return text + body + exponentPart + ' ';
}

std::string referenceField(const ExactDecimal& v, const NumberTemplate& tmpl) {
    const int positions = tmpl.integerPositions;
    const int decimals = tmpl.decimals;
    // The marker takes the place of a leading blank; a minus sign stays.
    const std::string text = referenceStandardText(v);
    std::string overflow = "%" + (text[0] == ' ' ? text.substr(1) : text);

    bool negative = v.negative;
    std::uint64_t scaled = 0;  // |x| × 10^decimals, rounded half up
    const SixteenDigits r = v.zero ? SixteenDigits{0, 0} : roundToSixteen(v);
    if (v.zero || r.exponent < -36) {
        negative = false;  // zero, or too small to keep a sign
    } else if (r.exponent + 1 > positions) {
        return overflow;  // the integer part alone is too wide
    } else {
        // The integer part fits, so the 16 digits reach at least five
        // places beyond the decimals: divide them away, rounding half up.
        const int dropped = 15 - r.exponent - decimals;
        if (dropped < 1) ADD_FAILURE() << "template outside what the check handles";
        if (dropped <= 17) {
            std::uint64_t divisor = 1;
            for (int i = 0; i < dropped; ++i) divisor *= 10;
            scaled = (r.significand + divisor / 2) / divisor;
        }  // else even half a unit of the last decimal exceeds the 16 digits
    }
    std::uint64_t unit = 1;
    for (int i = 0; i < decimals; ++i) unit *= 10;
    const std::string integerPart = std::to_string(scaled / unit);
    if (scaled / unit != 0 && static_cast<int>(integerPart.size()) > positions) return overflow;
    std::string fractionPart = std::to_string(scaled % unit);
    fractionPart.insert(0, static_cast<std::size_t>(decimals) - fractionPart.size(), '0');

    std::string field = (negative ? "-" : "+") + integerPart + "." + fractionPart;
    field.insert(0, static_cast<std::size_t>(tmpl.width()) - field.size(), ' ');
    return field;
}

// ---- comparing both --------------------------------------------------

// Collects disagreements from any number of threads; keeps the first few.
class Disagreements {
public:
    void add(std::uint32_t bits, const std::string& what, const std::string& expected, const std::string& actual) {
        count_.fetch_add(1, std::memory_order_relaxed);
        std::lock_guard<std::mutex> lock(mutex_);
        if (examples_.size() < 20) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%08X", bits);
            examples_.push_back(std::string(hex) + " " + what + ": reference \"" + expected + "\", formatNumber \"" +
                                actual + "\"");
        }
    }
    std::uint64_t count() const { return count_.load(); }
    std::string examples() const {
        std::string all;
        for (const auto& e : examples_) all += e + "\n";
        return all;
    }

private:
    std::atomic<std::uint64_t> count_{0};
    std::mutex mutex_;
    std::vector<std::string> examples_;
};

void compareOne(std::uint32_t bits, Disagreements& out) {
    const ExactDecimal exact = exactDecimal(bits);
    const Real value = fromBits(bits);
    const std::string expectedText = referenceStandardText(exact);
    const std::string actualText = standardNumberText(value);
    if (actualText != expectedText) out.add(bits, "standard text", expectedText, actualText);
    for (const NumberTemplate& tmpl : testing::kAllTemplates) {
        const std::string expected = referenceField(exact, tmpl);
        const std::string actual = formatNumber(tmpl, value);
        if (actual != expected) {
            out.add(bits,
                    "field " + std::to_string(tmpl.integerPositions) + "." + std::to_string(tmpl.decimals),
                    expected,
                    actual);
        }
    }
}

bool isFinite(std::uint32_t bits) { return ((bits >> 23) & 0xFF) != 0xFF; }

using testing::onEveryCore;

// Compares every finite pattern of `patterns`, spread over the cores.
void compareAll(const std::vector<std::uint32_t>& patterns, Disagreements& out) {
    powers();  // build the tables before the threads start
    onEveryCore(patterns.size(), 4096, [&](std::uint64_t begin, std::uint64_t end) {
        for (std::uint64_t i = begin; i < end; ++i) {
            if (isFinite(patterns[i])) compareOne(patterns[i], out);
        }
    });
}

void expectAgreement(const std::vector<std::uint32_t>& patterns) {
    Disagreements out;
    compareAll(patterns, out);
    EXPECT_EQ(out.count(), 0u) << out.examples();
}

// Both signs of each magnitude pattern.
void addBothSigns(std::vector<std::uint32_t>& patterns, std::uint32_t magnitude) {
    patterns.push_back(magnitude & 0x7FFFFFFF);
    patterns.push_back(magnitude | 0x80000000);
}

// ---- the reference against worked cases of the rules --------------------

// The reference is only worth comparing with if it follows the rules
// itself: a few cases worked out by hand, computed by the reference alone.
TEST(NumberFormatReference, GivesTheHandWorkedCases) {
    auto field = [](double value, const NumberTemplate& tmpl) {
        return referenceField(exactDecimal(bits(typed(value))), tmpl);
    };
    auto text = [](double value) { return referenceStandardText(exactDecimal(bits(typed(value)))); };
    EXPECT_EQ(text(0.1), " .1000000014901161 ");
    EXPECT_EQ(text(123456.7), " 123456.703125 ");
    EXPECT_EQ(text(0.05), " 5.000000074505806E-002 ");
    EXPECT_EQ(text(1e20), " 1.000000020040877E+020 ");
    EXPECT_EQ(text(1500), " 1500 ");
    EXPECT_EQ(text(-0.0), " 0 ");
    EXPECT_EQ(field(0.015625, kHeatTemplate), "   +0.01563");
    EXPECT_EQ(field(0.35, kHeatTemplate), "   +0.35000");
    EXPECT_EQ(field(-0.0000001, kIterationTemplate), "   -0.000000");
    EXPECT_EQ(field(-1e-40, kIterationTemplate), "   +0.000000");
    EXPECT_EQ(field(9999.9995, kIterationTemplate), "+9999.999023");
    EXPECT_EQ(field(-12345.5, kHeatTemplate), "%-12345.5 ");
}

// ---- the normal run: values where the rules are delicate ---------------

TEST(NumberFormatCheck, RandomBitPatterns) {
    std::mt19937 random(20240611);
    std::vector<std::uint32_t> patterns(1000000);
    for (auto& p : patterns) p = static_cast<std::uint32_t>(random());
    expectAgreement(patterns);
}

TEST(NumberFormatCheck, EveryExponent) {
    std::mt19937 random(7);
    std::vector<std::uint32_t> patterns;
    for (std::uint32_t biased = 0; biased < 255; ++biased) {
        for (std::uint32_t fraction : {0u, 1u, 2u, 0x400000u, 0x7FFFFEu, 0x7FFFFFu}) {
            addBothSigns(patterns, biased << 23 | fraction);
        }
        for (int i = 0; i < 1000; ++i) addBothSigns(patterns, biased << 23 | (random() & 0x7FFFFF));
    }
    expectAgreement(patterns);
}

// Odd m over 2^k has exactly k decimals, the last one a 5; with 17
// significant digits the rounding to 16 digits is a tie.
TEST(NumberFormatCheck, TiesOfTheSixteenDigitRounding) {
    std::mt19937 random(11);
    std::vector<std::uint32_t> patterns;
    for (int k = 1; k <= 149; ++k) {
        // 17 digits: 10^16 ≤ m × 5^k < 10^17 with m odd and below 2^24.
        const long double fiveToK = std::pow(5.0L, k);
        const auto low = static_cast<std::uint64_t>(std::ceil(1e16L / fiveToK));
        const auto high = std::min<std::uint64_t>(static_cast<std::uint64_t>(1e17L / fiveToK), 1u << 24);
        if (low >= high) continue;
        for (int i = 0; i < 20000; ++i) {
            const std::uint64_t m = (low + random() % (high - low)) | 1;
            if (m >= (1u << 24)) continue;
            const float x = std::ldexp(static_cast<float>(m), -k);  // exact: m has at most 24 bits
            const ExactDecimal exact = exactDecimal(bits(Real::fromFloat(x)));
            if (exact.digits.size() != 17) continue;  // the bound estimate was off at the edge
            addBothSigns(patterns, bits(Real::fromFloat(x)));
        }
    }
    ASSERT_GT(patterns.size(), 100000u);  // the generator found ties
    expectAgreement(patterns);
}

// Odd multiples of 2^-(F+1) end in a 5 just after the last decimal: ties of
// the rounding to F decimals; multiples of 2^-F and coarser need none.
TEST(NumberFormatCheck, TiesOfTheDecimalRounding) {
    std::mt19937 random(13);
    std::vector<std::uint32_t> patterns;
    for (const NumberTemplate& tmpl : testing::kAllTemplates) {
        for (int k = 1; k <= tmpl.decimals + 1; ++k) {
            const std::uint64_t limit = static_cast<std::uint64_t>(std::pow(10.0, tmpl.integerPositions + 1)) << k;
            auto add = [&](std::uint64_t j) {
                if (j < (1u << 24))
                    addBothSigns(patterns, bits(Real::fromFloat(std::ldexp(static_cast<float>(j), -k))));
            };
            for (std::uint64_t j = 1; j < 20000; j += 2) add(j);
            for (int i = 0; i < 20000; ++i) add((random() % limit) | 1);
        }
    }
    expectAgreement(patterns);
}

// Around every power of ten and every 5 × 10^n: the carries into a new
// digit, the last values that fit, and the 10^-36 limit.
TEST(NumberFormatCheck, NearPowersOfTen) {
    std::vector<std::uint32_t> patterns;
    for (int n = -46; n <= 38; ++n) {
        for (const char* lead : {"1", "5"}) {
            const std::string typed = std::string(lead) + "e" + std::to_string(n);
            const std::uint32_t centre = bits(Real::fromFloat(std::strtof(typed.c_str(), nullptr))) & 0x7FFFFFFF;
            for (int d = -2000; d <= 2000; ++d) {
                const std::int64_t b = static_cast<std::int64_t>(centre) + d;
                if (b >= 0 && b < 0x7F800000) addBothSigns(patterns, static_cast<std::uint32_t>(b));
            }
        }
    }
    expectAgreement(patterns);
}

TEST(NumberFormatCheck, DenormalsAndTheLargestValues) {
    std::mt19937 random(17);
    std::vector<std::uint32_t> patterns;
    for (std::uint32_t b = 0; b < 20000; ++b) addBothSigns(patterns, b);
    for (int i = 0; i < 100000; ++i) addBothSigns(patterns, random() & 0x7FFFFF);
    for (std::uint32_t b = 0x7F800000 - 20000; b < 0x7F800000; ++b) addBothSigns(patterns, b);
    expectAgreement(patterns);
}

// ---- the exhaustive run ----------------------------------------------

TEST(NumberFormatCheck, EveryBitPattern) {
    if (!testing::exhaustive()) {
        GTEST_SKIP() << "set DRILLCALC_EXHAUSTIVE=1 to compare all 2^32 bit patterns";
    }
    powers();
    Disagreements out;
    const auto start = std::chrono::steady_clock::now();
    constexpr std::uint64_t kTotal = std::uint64_t{1} << 32;
    std::atomic<std::uint64_t> nonFinite{0};
    const unsigned threads = onEveryCore(kTotal, std::uint64_t{1} << 16, [&](std::uint64_t begin, std::uint64_t end) {
        for (std::uint64_t b = begin; b < end; ++b) {
            const auto bits = static_cast<std::uint32_t>(b);
            if (isFinite(bits)) {
                compareOne(bits, out);
            } else {
                // Never stored by the program: only bounded and crash-free.
                const Real value = fromBits(bits);
                if (standardNumberText(value).size() > 5 || formatNumber(kResultsTemplate, value).size() > 6) {
                    out.add(bits, "non-finite", "at most 5 characters", standardNumberText(value));
                }
                nonFinite.fetch_add(1, std::memory_order_relaxed);
            }
        }
    });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("compared all %llu bit patterns (%llu not finite) on %u threads in %.0f s\n",
                static_cast<unsigned long long>(kTotal),
                static_cast<unsigned long long>(nonFinite.load()),
                threads,
                seconds);
    EXPECT_EQ(out.count(), 0u) << out.examples();
}

}  // namespace
}  // namespace drill
