// The robust best point through the built program: the point the command
// recommends with --tolerance is checked against its box calculated by
// hand (each corner typed in as a point of its own), as is every better
// point it passed over, and a refined value whose box is sound lies next
// to one whose box is not.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/csv_rows.h"
#include "support/study_options.h"
#include "support/subprocess.h"

namespace drill {
namespace {

using testing::Csv;
using testing::ProcessResult;
using testing::runStudy;
using testing::setting;
using testing::with;
using testing::workedExampleOptions;

// The worked example's drill at 1400 rpm, where the feed meets Temp<=900:
// the pressure (50 kG/cm²) known to ±10% and the chip temperature setting
// (100 °C) to ±20 °C.
const std::vector<std::string> kLimit = {"--limit", "Temp<=900"};
const std::vector<std::string> kTolerances = {"--tolerance", "p=±10%", "--tolerance", "Tstr=+-20"};

std::string shortestText(float value) {
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

// The box of a feed at 1400 rpm, its four corners typed in as values: sound
// when every corner keeps the limit without a warning or a fault.
bool soundBoxByHand(const std::string& feed) {
    const auto corners =
        with(setting(workedExampleOptions(),
                     {"--speed", "1400", "--feed", feed, "--pressure", "45,55", "--chip-temp", "80,120"}),
             with(kLimit, {"--format", "csv"}));
    const ProcessResult run = runStudy(corners);
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    const Csv rows(run.output);
    EXPECT_EQ(rows.rows.size(), 4U);
    for (std::size_t r = 0; r < rows.rows.size(); ++r) {
        if (rows.at(r, "withinLimits") != "true" || !rows.at(r, "warnings").empty() || !rows.at(r, "error").empty())
            return false;
    }
    return true;
}

Csv bestRows(const std::vector<std::string>& more) {
    const auto study = with(setting(workedExampleOptions(), {"--speed", "1400", "--feed", "0.005:0.02:0.001"}),
                            with(kLimit, with({"--best", "max:S", "--format", "csv"}, more)));
    const ProcessResult run = runStudy(study);
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    return Csv(run.output);
}

TEST(RobustBest, IsTheLargestFeedWhoseWholeBoxKeepsTheLimit) {
    const Csv plain = bestRows({});
    const Csv robust = bestRows(kTolerances);
    ASSERT_EQ(robust.rows.size(), 1U);
    const float chosen = robust.real(0, "S").value();
    // The tolerances matter here: the plain best lies further on.
    EXPECT_LT(chosen, plain.real(0, "S").value());
    EXPECT_TRUE(soundBoxByHand(robust.at(0, "S")));
    // Every grid feed beyond it, each within the limit at its centre, has
    // a corner that breaks it.
    for (int thousandths = 5; thousandths <= 20; ++thousandths) {
        const std::string feed = (thousandths < 10 ? "0.00" : "0.0") + std::to_string(thousandths);
        if (std::strtof(feed.c_str(), nullptr) <= chosen) continue;
        EXPECT_FALSE(soundBoxByHand(feed)) << feed;
    }
}

TEST(RobustBest, RefinedFeedIsTheLastStoredValueWithASoundBox) {
    const Csv refined = bestRows(with(kTolerances, {"--refine"}));
    ASSERT_EQ(refined.rows.size(), 1U);
    const float value = refined.real(0, "S").value();
    EXPECT_TRUE(soundBoxByHand(shortestText(value)));
    EXPECT_FALSE(soundBoxByHand(shortestText(std::nextafter(value, 1.0F))));
}

// A group whose points all keep the limit at their centres but none over
// its box says what its boxes broke, and so does the command, which finds
// no best point.
TEST(RobustBest, GroupRuledOutByItsBoxesNamesTheTolerance) {
    const auto study = with(setting(workedExampleOptions(), {"--speed", "1400", "--feed", "0.012:0.016:0.001"}),
                            with(kLimit, with({"--best", "max:S", "--per", "Np", "--format", "csv"}, kTolerances)));
    const ProcessResult run = runStudy(study);
    EXPECT_EQ(run.exitStatus, 3);
    EXPECT_NE(run.errors.find("no point keeps every limit over its tolerance box"), std::string::npos) << run.errors;
    // Beside a group that has one, the row of the one that has none.
    const ProcessResult two =
        runStudy(with(setting(workedExampleOptions(), {"--speed", "1300,1400", "--feed", "0.011,0.014"}),
                      with(kLimit, with({"--best", "max:Np", "--per", "S", "--format", "csv"}, kTolerances))));
    ASSERT_EQ(two.exitStatus, 0) << two.errors;
    const Csv rows(two.output);
    ASSERT_EQ(rows.rows.size(), 2U);
    EXPECT_EQ(rows.at(1, "best"), "none within the limits: Temp<=900 over the tolerance box");
    // Every box of a slow group has a corner at 288 rpm, where the heat
    // balance finds almost no heat.
    const ProcessResult warned = runStudy(
        with(setting(workedExampleOptions(), {"--speed", "320,1000"}),
             {"--limit", "Temp<=1300", "--best", "max:S", "--per", "Np", "--tolerance", "Np=±10%", "--format", "csv"}));
    ASSERT_EQ(warned.exitStatus, 0) << warned.errors;
    EXPECT_EQ(Csv(warned.output).at(0, "best"), "none without warnings: heat-clamped over the tolerance box");
    // With that group alone there is no best point, and the command says
    // it was a warning, not a limit, that the boxes met.
    const ProcessResult slow =
        runStudy(with(setting(workedExampleOptions(), {"--speed", "320"}),
                      {"--limit", "Temp<=1300", "--best", "max:S", "--tolerance", "Np=±10%", "--format", "csv"}));
    EXPECT_EQ(slow.exitStatus, 3);
    EXPECT_NE(slow.errors.find("a corner of its tolerance box with a warning (most often heat-clamped)"),
              std::string::npos)
        << slow.errors;
}

// Without --best every row has its worst values over the box and its
// margin; a best row has its point's; a file the command wrote reads back.
TEST(BoxColumns, EveryRowAndTheBestRowHaveThem) {
    const auto study = with(setting(workedExampleOptions(), {"--speed", "1400", "--feed", "0.011:0.014:0.001"}),
                            with(kLimit, with(kTolerances, {"--format", "csv"})));
    const ProcessResult run = runStudy(study);
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const Csv rows(run.output);
    const std::vector<std::string> tail(rows.header.end() - 4, rows.header.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Temp.worst", "margin", "withinLimits", "violated"}));
    ASSERT_EQ(rows.rows.size(), 4U);
    for (std::size_t r = 0; r < rows.rows.size(); ++r) {
        // The chip temperature setting and the pressure raise and lower
        // the temperature: the worst lies above the centre's.
        EXPECT_GT(rows.real(r, "Temp.worst").value(), rows.real(r, "Temp").value());
        const float margin = rows.real(r, "margin").value();
        EXPECT_EQ(margin<0, rows.real(r, "Temp.worst").value()> 900) << margin;
    }

    const ProcessResult best = runStudy(with(study, {"--best", "max:S"}));
    ASSERT_EQ(best.exitStatus, 0) << best.errors;
    const Csv chosen(best.output);
    ASSERT_EQ(chosen.rows.size(), 1U);
    for (std::size_t r = 0; r < rows.rows.size(); ++r) {
        if (rows.at(r, "S") != chosen.at(0, "S")) continue;
        EXPECT_EQ(rows.rows[r], chosen.rows[0]);
    }

    const ProcessResult again =
        runStudy(with({"--input", "-"}, with(kLimit, with(kTolerances, {"--format", "csv"}))), run.output);
    ASSERT_EQ(again.exitStatus, 0) << again.errors;
    EXPECT_EQ(again.output, run.output);
}

TEST(BoxColumns, NamedByColumnsAndExplainedWithoutATolerance) {
    const auto study = with(workedExampleOptions(), with(kLimit, {"--format", "csv"}));
    const ProcessResult named = runStudy(with(study, with(kTolerances, {"--columns", "margin,S,Temp.worst"})));
    ASSERT_EQ(named.exitStatus, 0) << named.errors;
    EXPECT_EQ(Csv(named.output).header,
              (std::vector<std::string>{"margin", "S", "Temp.worst", "withinLimits", "violated"}));
    for (const char* name : {"margin", "Temp.worst"}) {
        const ProcessResult refused = runStudy(with(study, {"--columns", name}));
        EXPECT_EQ(refused.exitStatus, 2);
        EXPECT_NE(refused.errors.find("over the tolerance box; give --tolerance and a --limit"), std::string::npos)
            << refused.errors;
    }
}

// A tolerance may carry its unit, whatever --units says: 5 bar is the
// bare 5 that --units si reads.
TEST(BoxColumns, ATolerancesUnitIsAnInputsUnit) {
    auto worst = [](const std::vector<std::string>& options) {
        const ProcessResult run =
            runStudy(with(options, {"--limit", "Temp<=1200", "--format", "csv", "--columns", "Temp.worst,margin"}));
        EXPECT_EQ(run.exitStatus, 0) << run.errors;
        return Csv(run.output).at(0, "Temp.worst");
    };
    const std::string suffixed = worst(with(workedExampleOptions(), {"--tolerance", "p=+-5bar"}));
    const std::string si = worst(setting(with(workedExampleOptions(), {"--units", "si", "--tolerance", "p=+-5"}),
                                         {"--pressure", "50kG/cm2", "--feed", "0.01cm/rev"}));
    EXPECT_EQ(suffixed, si);
    EXPECT_NE(suffixed, worst(with(workedExampleOptions(), {"--tolerance", "p=+-5"})));
}

TEST(RobustBest, UsageErrors) {
    struct Case {
        std::vector<std::string> tolerance;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{"--tolerance", "x=±1"}, "'x' is not an input"},
        {{"--tolerance", "Temp=±1"}, "'Temp' is not an input"},
        {{"--tolerance", "p=±-1"}, "a tolerance is a distance, at least 0"},
        {{"--tolerance", "p=±a%"}, "'a' is not a number"},
        {{"--tolerance", "p=+-1e5000"}, "'1e5000' is too large for the calculation's numbers"},
        {{"--tolerance", "p=+-5kPa"}, "'kPa' is not a unit of p's tolerance; give kG/cm2, kgf/cm2, bar, MPa or psi"},
        {{"--tolerance", "Np=+-8m/min"}, "'m/min' is not a unit of Np's tolerance; give rev/min or rpm"},
        {{"--tolerance", "p=10%"}, "is not NAME=±VALUE or NAME=±P%"},
        {{"--tolerance", "p=±1", "--tolerance", "p=+-2%"}, "p is given a tolerance twice"},
        {{"--tolerance", "p=±1", "--carry-loss"}, "not with --carry-loss"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = runStudy(with(workedExampleOptions(), with({"--best", "max:S"}, c.tolerance)));
        EXPECT_EQ(run.exitStatus, 2) << c.message;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
    const ProcessResult alone = runStudy(with(workedExampleOptions(), {"--tolerance", "p=±1"}));
    EXPECT_EQ(alone.exitStatus, 2);
    EXPECT_NE(alone.errors.find("--tolerance: give a --limit"), std::string::npos) << alone.errors;
}

}  // namespace
}  // namespace drill
