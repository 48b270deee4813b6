// The multiples of a machine's step next to a value, formed in decimal from
// the value as the rows write it: a value on the step stays itself, and the
// neighbours of a negative value lie below and above it by sign, not by
// magnitude.
#include <gtest/gtest.h>

#include <string>

#include "number_grammar.h"
#include "step_rounding.h"
#include "typed_value.h"

namespace drill::study {
namespace {

std::string textOf(const std::optional<Real>& value, Column c, Units units) {
    if (!value) return "-";
    std::string text;
    appendValueText(text, *value, c, units);
    return text;
}

TEST(StepRounding, TheMultiplesOnEitherSide) {
    struct Case {
        Column c;
        Units units;
        const char* value;  // as typed in `units`
        const char* step;
        const char* below;
        const char* above;
        bool belowNearer;
    };
    const Case cases[] = {
        {Column::S, Units::Own, "0.013134196", "0.0001", "0.0131", "0.0132", true},
        {Column::S, Units::Own, "0.024", "0.001", "0.024", "-", true},  // on the step: the float 0.024 itself
        {Column::S, Units::SI, "0.2062533", "0.01", "0.2", "0.21", false},
        {Column::Np, Units::Own, "1536.7073", "10", "1530", "1540", false},
        {Column::Np, Units::Own, "1535", "10", "1530", "1540", true},  // halfway: below
        {Column::Gam, Units::Own, "-5.3", "1", "-6", "-5", false},
        {Column::Gam, Units::Own, "-5.5", "1", "-6", "-5", true},
        {Column::Np, Units::Own, "1e30", "0.001", "1e+30", "-", true},  // too far beyond the step to form
        {Column::Np, Units::Own, "7", "2.5", "5", "7.5", false},
    };
    for (const Case& c : cases) {
        const std::optional<Real> value = storeTyped(c.value, unitsPerStoredUnit(c.c, c.units));
        ASSERT_TRUE(value) << c.value;
        const StepNeighbours near = stepNeighbours(*value, c.c, c.units, *wholeDecimalNumber(c.step));
        EXPECT_EQ(textOf(near.below, c.c, c.units) + " " + textOf(near.above, c.c, c.units),
                  std::string(c.below) + " " + c.above)
            << c.value << " by " << c.step;
        if (near.above) {
            EXPECT_EQ(near.belowNearer, c.belowNearer) << c.value << " by " << c.step;
        }
    }
}

}  // namespace
}  // namespace drill::study
