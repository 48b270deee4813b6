// The corners of a tolerance box: each input its value minus, then plus,
// its tolerance, stored as an input is; a percentage is of the value's size,
// so a negative input strays to both sides; an absolute tolerance is in the
// study's units; a corner beyond a float is no corner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/example_inputs.h"
#include "tolerance_box.h"
#include "typed_value.h"

namespace drill::study {
namespace {

// The worked example's point with a negative rake, so that a percentage
// of it strays to both sides.
CalculationInputs workedExample() {
    CalculationInputs in = testing::workedExamplePoint();
    in.initial.Gam = testing::typed(-5);
    return in;
}

std::string cornerTexts(const std::vector<CalculationInputs>& corners, const std::vector<Tolerance>& tolerances) {
    std::string text;
    for (const CalculationInputs& corner : corners) {
        if (!text.empty()) text += ' ';
        for (std::size_t k = 0; k < tolerances.size(); ++k) {
            if (k > 0) text += ',';
            appendValueText(text, inputOf(tolerances[k].input, corner), tolerances[k].input, Units::Own);
        }
    }
    return text;
}

TEST(ToleranceBox, Corners) {
    struct Case {
        std::vector<const char*> tolerances;
        Units units;
        const char* corners;  // each corner's toleranced inputs, in the program's own units
    };
    const Case cases[] = {
        {{"p=±10%"}, Units::Own, "45 55"},
        {{"p = +- 10 %"}, Units::Own, "45 55"},
        {{"Gam=±10%"}, Units::Own, "-5.5 -4.5"},
        {{"p=±0.980665"}, Units::SI, "49 51"},  // 0.980665 bar is 1 kG/cm²
        {{"p=±0"}, Units::Own, "50 50"},
        {{"p=±10%", "Tstr=+-20"}, Units::Own, "45,80 45,120 55,80 55,120"},
        // How the samples spread does not move the corners.
        {{"p=±10%:normal", "Tstr=+-20 : uniform"}, Units::Own, "45,80 45,120 55,80 55,120"},
    };
    for (const Case& c : cases) {
        std::vector<Tolerance> tolerances;
        for (const char* t : c.tolerances) tolerances.push_back(parseTolerance(t, c.units));
        bool unstorable = true;
        const std::vector<CalculationInputs> corners = cornersOf(workedExample(), tolerances, unstorable);
        EXPECT_FALSE(unstorable) << c.corners;
        EXPECT_EQ(cornerTexts(corners, tolerances), c.corners);
    }
}

TEST(ToleranceBox, Spreads) {
    EXPECT_EQ(parseTolerance("p=±10%", Units::Own).spread, Spread::Uniform);
    EXPECT_EQ(parseTolerance("p=±10%:uniform", Units::Own).spread, Spread::Uniform);
    const Tolerance normal = parseTolerance("Tstr=±20:normal", Units::Own);
    EXPECT_EQ(normal.spread, Spread::Normal);
    EXPECT_FALSE(normal.percent);
    EXPECT_EQ(normal.amount.value(), 20);
    EXPECT_TRUE(parseTolerance("S=+-3 %:normal", Units::Own).percent);
}

TEST(ToleranceBox, ACornerBeyondAFloatIsLeftOut) {
    CalculationInputs in = workedExample();
    inputOf(Column::Np, in) = Real::fromFloat(3e38F);
    const std::vector<Tolerance> tolerances = {parseTolerance("Np=±50%", Units::Own)};
    bool unstorable = false;
    const std::vector<CalculationInputs> corners = cornersOf(in, tolerances, unstorable);
    EXPECT_TRUE(unstorable);
    EXPECT_EQ(corners.size(), 1U);
}

}  // namespace
}  // namespace drill::study
