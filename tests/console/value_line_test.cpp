// Value lines on the 80-column console: fields back to back, and a field
// that would cross column 80 on a new line.
#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "report_templates.h"
#include "support/real_values.h"
#include "support/scripted_console.h"
#include "value_line.h"

namespace drill {
namespace {

using testing::typed;

class ValueLineTest : public ::testing::Test {
protected:
    std::string printed(const NumberTemplate& tmpl, std::initializer_list<double> entered) {
        std::vector<Real> values;
        for (double v : entered) values.push_back(typed(v));
        printValueLine(screen_.console, tmpl, values);
        return screen_.shown();
    }

    // Nothing is typed: value lines only print.
    ScriptedConsole screen_;
};

TEST_F(ValueLineTest, FieldsStandBackToBack) {
    EXPECT_EQ(printed(kIterationTemplate, {0.15, 3090.0}), "   +0.150000+3090.000000\n");
}

TEST_F(ValueLineTest, SixFieldsFillSixtySixColumns) {
    const std::string line = printed(kInitialDataTemplate, {1, -2, 30, 400, 5000, 60000});
    EXPECT_EQ(line, "    +1.0000    -2.0000   +30.0000  +400.0000 +5000.0000+60000.0000\n");
    EXPECT_EQ(line.size(), 66u + 1);
}

TEST_F(ValueLineTest, AnOverflowFieldThatWouldCrossColumn80StartsANewLine) {
    // Three 24-character fields reach column 72; the fourth would cross 80.
    const std::string big = "%1.000000020040877E+020 ";
    EXPECT_EQ(printed(kResultsTemplate, {1e20, 1e20, 1e20, 1e20, 0.5}),
              big + big + big + "\n" + big + "    +0.50000\n");
}

TEST_F(ValueLineTest, ALineOfExactlyEightyColumnsIsFollowedByAnEmptyLine) {
    // 24 + 24 + 7 + 7 + 7 + 11 = 80: the console breaks the line after
    // column 79 by itself, and the line end then leaves an empty line.
    const std::string big = "%1.000000020040877E+020 ";
    EXPECT_EQ(printed(kHeatTemplate, {1e20, 1e20, 10000, 10000, 10000, 7}),
              big + big + "%10000 %10000 %10000    +7.00000\n\n");
}

TEST_F(ValueLineTest, AnEmptyLineIsJustTheLineEnd) {
    printValueLine(screen_.console, kHeatTemplate, std::span<const Real>{});
    EXPECT_EQ(screen_.shown(), "\n");
}

}  // namespace
}  // namespace drill
