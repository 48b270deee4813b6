// Number templates: the fields of the iteration line and the report, the
// standard number text they start from, and the overflow form.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "number_format.h"
#include "report_templates.h"
#include "support/real_values.h"
#include "support/templates.h"

namespace drill {
namespace {

using testing::fromBits;
using testing::typed;

struct FieldCase {
    double value;
    NumberTemplate tmpl;
    int blanks;        // in front of the sign
    const char* rest;  // sign, digits, point, decimals (or the overflow form)
};

void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.value << " with " << c.tmpl.integerPositions << "." << c.tmpl.decimals;
}

class FieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldTest, FormatsTheStoredValue) {
    const FieldCase& c = GetParam();
    EXPECT_EQ(formatNumber(c.tmpl, typed(c.value)), std::string(c.blanks, ' ') + c.rest);
}

// The edge cases of the templates: rounding half up, negative zeros, values
// too small to show and values too wide for the field.
// clang-format off
INSTANTIATE_TEST_SUITE_P(EdgeCases, FieldTest, ::testing::Values(
    FieldCase{0.0, kResultsTemplate, 4, "+0.00000"},
    FieldCase{-0.0, kIterationTemplate, 3, "+0.000000"},
    FieldCase{7.0, kHeatTemplate, 3, "+7.00000"},
    FieldCase{1500.0, kInitialDataTemplate, 1, "+1500.0000"},
    FieldCase{-2.5, kResultsTemplate, 4, "-2.50000"},
    FieldCase{0.05, kHeatTemplate, 3, "+0.05000"},
    FieldCase{0.1, kHeatTemplate, 3, "+0.10000"},
    FieldCase{0.35, kHeatTemplate, 3, "+0.35000"},
    FieldCase{0.015625, kHeatTemplate, 3, "+0.01563"},  // half up, not half even
    FieldCase{0.03125, kInitialDataTemplate, 4, "+0.0313"},
    FieldCase{3.14159, kHeatTemplate, 3, "+3.14159"},
    FieldCase{4.187, kInitialDataTemplate, 4, "+4.1870"},
    FieldCase{12345.678, kResultsTemplate, 0, "+12345.67773"},
    FieldCase{99999.99, kInitialDataTemplate, 0, "+99999.9922"},
    FieldCase{9999.9995, kIterationTemplate, 0, "+9999.999023"},
    FieldCase{-0.0004, kIterationTemplate, 3, "-0.000400"},
    FieldCase{-0.0000001, kIterationTemplate, 3, "-0.000000"},
    FieldCase{-1e-40, kIterationTemplate, 3, "+0.000000"},
    FieldCase{10000.0, kHeatTemplate, 0, "%10000 "},
    FieldCase{-12345.5, kHeatTemplate, 0, "%-12345.5 "},
    FieldCase{123456.7, kResultsTemplate, 0, "%123456.703125 "},
    FieldCase{1e20, kResultsTemplate, 0, "%1.000000020040877E+020 "}));
// clang-format on

// Roundings that carry, the second rounding working on the 16 digits, and
// the 10^-36 limit below which a value loses its sign.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Rounding, FieldTest, ::testing::Values(
    // 0.999999940395… carries out of the decimals into the integer part.
    FieldCase{0.99999994, kHeatTemplate, 3, "+1.00000"},
    // 9.999999046… carries into a second integer digit.
    FieldCase{9.999999, kHeatTemplate, 2, "+10.00000"},
    // 9.99999974737875E-006 rounds up, 4.999999873689376E-006 down: the
    // digits of the exact value decide, not the value typed.
    FieldCase{1e-5, kHeatTemplate, 3, "+0.00001"},
    FieldCase{5e-6, kHeatTemplate, 3, "+0.00000"},
    FieldCase{-5e-6, kHeatTemplate, 3, "-0.00000"},
    // The Real nearest 1e-36 lies just above it and keeps its minus sign;
    // the Real nearest 1e-37 (9.99999991E-038) is treated as zero.
    FieldCase{-1e-36, kIterationTemplate, 3, "-0.000000"},
    FieldCase{-1e-37, kIterationTemplate, 3, "+0.000000"},
    // The largest Real: an overflow field of 24 characters.
    FieldCase{-3.4028234663852886e38, kIterationTemplate, 0, "%-3.402823466385289E+038 "}));
// clang-format on

TEST(FieldTest, EveryTemplateFillsItsWidth) {
    for (const NumberTemplate& tmpl : testing::kAllTemplates) {
        for (double value : {0.0, -1.0, 0.5, -9999.0}) {
            EXPECT_EQ(formatNumber(tmpl, typed(value)).size(), static_cast<std::size_t>(tmpl.width()))
                << value << " with " << tmpl.integerPositions << "." << tmpl.decimals;
        }
    }
    EXPECT_EQ(kIterationTemplate.width(), 12);
    EXPECT_EQ(kInitialDataTemplate.width(), 11);
    EXPECT_EQ(kHeatTemplate.width(), 11);
    EXPECT_EQ(kResultsTemplate.width(), 12);
}

struct TextCase {
    Real value;
    const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class StandardTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(StandardTextTest, WritesSixteenDigitsOrTheWholeNumber) {
    EXPECT_EQ(standardNumberText(GetParam().value), GetParam().text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Examples, StandardTextTest, ::testing::Values(
    // The layouts by decimal exponent, and a whole number.
    TextCase{typed(0.1), " .1000000014901161 "},
    TextCase{typed(123456.7), " 123456.703125 "},
    TextCase{typed(0.05), " 5.000000074505806E-002 "},
    TextCase{typed(1e20), " 1.000000020040877E+020 "},
    TextCase{typed(1500.0), " 1500 "},
    // Zero of either sign, and signs.
    TextCase{typed(0.0), " 0 "},
    TextCase{typed(-0.0), " 0 "},
    TextCase{typed(-1500.0), "-1500 "},
    TextCase{typed(-2.5), "-2.5 "},
    TextCase{typed(0.5), " .5 "},
    // The largest whole numbers written in full, and the first that is not:
    // the Real nearest 1e16 is 10000000272564224.
    TextCase{typed(16777216.0), " 16777216 "},
    TextCase{typed(9999999198822400.0), " 9999999198822400 "},
    TextCase{typed(1e16), " 1.000000027256422E+016 "},
    // Seventeen significant digits ending in 5: ties go to the even digit.
    // 100.00006103515625 keeps its 2, 100.00018310546875 rounds 7 up.
    TextCase{typed(100.00006103515625), " 100.0000610351562 "},
    TextCase{typed(100.00018310546875), " 100.0001831054688 "},
    // A fraction with seven integer digits, and the largest and smallest
    // magnitudes.
    TextCase{typed(1234567.125), " 1234567.125 "},
    TextCase{fromBits(0x7F7FFFFF), " 3.402823466385289E+038 "},
    TextCase{fromBits(0x00000001), " 1.401298464324817E-045 "},
    TextCase{fromBits(0x80800000), "-1.175494350822288E-038 "}));
// clang-format on

TEST(StandardTextTest, NeverAStoredValueButBoundedAndSane) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(standardNumberText(Real::fromFloat(inf)), " Inf ");
    EXPECT_EQ(standardNumberText(Real::fromFloat(-inf)), "-Inf ");
    EXPECT_EQ(formatNumber(kResultsTemplate, Real::fromFloat(-inf)), "%-Inf ");
    // Quiet and signalling NaNs of either sign.
    for (std::uint32_t bits : {0x7FC00000u, 0xFFC00000u, 0x7F800001u, 0xFFFFFFFFu}) {
        EXPECT_EQ(standardNumberText(fromBits(bits)), " NaN ") << std::hex << bits;
        EXPECT_EQ(formatNumber(kIterationTemplate, fromBits(bits)), "%NaN ") << std::hex << bits;
    }
}

}  // namespace
}  // namespace drill
