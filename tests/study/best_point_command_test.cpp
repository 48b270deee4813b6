// The best point as a planner acts on it, through the built program: only
// points without warnings are recommended, the best of each group (--per)
// is that of the grid filtered by hand, a refined best keeps every limit
// where the next stored value breaks one, and the command's own rows read
// back as input give the same rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/csv_rows.h"
#include "support/file_contents.h"
#include "support/scratch_folder.h"
#include "support/study_options.h"
#include "support/subprocess.h"
#include "support/svg_document.h"

namespace drill {
namespace {

using testing::Csv;
using testing::ProcessResult;
using testing::runStudy;
using testing::setting;
using testing::with;
using testing::workedExampleOptions;

// The worked example's drill over speeds and feeds.
std::vector<std::string> grid(const std::string& speeds, const std::string& feeds) {
    return setting(workedExampleOptions(), {"--speed", speeds, "--feed", feeds});
}

const std::vector<std::string> kLimits = {"--limit", "Temp<=900", "--limit", "M<=300"};

// The fields of a row but its best column.
std::vector<std::string> pointFields(const Csv& csv, std::size_t row) {
    std::vector<std::string> fields;
    for (std::size_t k = 0; k < csv.header.size(); ++k) {
        if (csv.header[k] != "best") fields.push_back(csv.rows.at(row).at(k));
    }
    return fields;
}

std::string shortestText(float value) {
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

// The issue that made warnings: the best by a grid that reaches where the
// model stops giving physical answers.
TEST(BestPoint, OnlyPointsWithoutWarnings) {
    const auto study = with(grid("600:6000:100", "0.001:0.05:0.001"), kLimits);
    const ProcessResult sound = runStudy(with(study, {"--best", "max:S", "--format", "csv"}));
    ASSERT_EQ(sound.exitStatus, 0) << sound.errors;
    const Csv best(sound.output);
    EXPECT_EQ(best.at(0, "Np") + " " + best.at(0, "S"), "1900 0.024");
    EXPECT_EQ(best.at(0, "warnings"), "");
    // Let in, the points with warnings win: the net heat at its floor.
    const Csv warned(runStudy(with(study, {"--best", "max:S", "--allow-warnings", "--format", "csv"})).output);
    EXPECT_EQ(warned.at(0, "Np") + " " + warned.at(0, "S"), "4700 0.05");
    EXPECT_EQ(warned.at(0, "warnings"), "heat-clamped;friction-runaway");

    // A spindle at rest is no slowest speed, nor is 500 rev/min, where the
    // 20 mm drill is near its resonance; the fastest has a positive thrust.
    const auto speeds = grid("0:6000:500", "0.01:0.03:0.01");
    const Csv slowest(runStudy(with(speeds, {"--best", "min:Np", "--format", "csv"})).output);
    EXPECT_EQ(slowest.at(0, "Np"), "1000");
    const Csv fastest(runStudy(with(speeds, {"--best", "max:Np", "--format", "csv"})).output);
    EXPECT_GT(std::strtod(fastest.at(0, "YT").c_str(), nullptr), 0);
    EXPECT_EQ(fastest.at(0, "warnings"), "");

    // Every point within the limits has a warning: status 3, and why.
    const ProcessResult none = runStudy(with(grid("4000:6000:1000", "0.04,0.05"), {"--best", "max:S"}));
    EXPECT_EQ(none.exitStatus, 3);
    EXPECT_EQ(none.output, "");
    EXPECT_NE(none.errors.find("every point within the limits has warnings (the first: heat-clamped); "
                               "--allow-warnings lets them be the best"),
              std::string::npos)
        << none.errors;
}

// One best row for each speed, which is the grid's own row of the largest
// feed within the limits and without warnings.
TEST(BestPoint, PerGroupIsTheGridFilteredByHand) {
    for (const char* speeds : {"800:2000:400", "2000,800"}) {
        const auto study = with(grid(speeds, "0.001:0.05:0.001"), kLimits);
        const ProcessResult all = runStudy(with(study, {"--format", "csv"}));
        ASSERT_EQ(all.exitStatus, 0) << all.errors;
        const Csv rows(all.output);
        const ProcessResult per = runStudy(with(study, {"--best", "max:S", "--per", "Np", "--format", "csv"}));
        ASSERT_EQ(per.exitStatus, 0) << per.errors;
        const Csv best(per.output);
        EXPECT_EQ(best.header.back(), "best");

        // By hand: the groups in the order of their first rows.
        std::vector<std::string> order;
        std::map<std::string, std::size_t> chosen;
        std::map<std::string, bool> anyWithin;
        for (std::size_t r = 0; r < rows.rows.size(); ++r) {
            const std::string np = rows.at(r, "Np");
            if (!anyWithin.contains(np)) order.push_back(np);
            const bool within = rows.at(r, "withinLimits") == "true";
            anyWithin[np] = anyWithin[np] || within;
            if (!within || !rows.at(r, "warnings").empty()) continue;
            const auto at = chosen.find(np);
            if (at == chosen.end() || std::stod(rows.at(r, "S")) > std::stod(rows.at(at->second, "S"))) chosen[np] = r;
        }
        ASSERT_EQ(best.rows.size(), order.size()) << speeds;
        for (std::size_t g = 0; g < order.size(); ++g) {
            const auto at = chosen.find(order[g]);
            if (at == chosen.end()) {
                EXPECT_EQ(best.at(g, "Np"), order[g]) << speeds;
                EXPECT_EQ(best.at(g, "S"), "") << speeds;
                EXPECT_EQ(best.at(g, "best"), anyWithin[order[g]] ? "none without warnings" : "none within the limits");
                continue;
            }
            EXPECT_EQ(best.at(g, "best"), "found") << speeds;
            EXPECT_EQ(pointFields(best, g), rows.rows.at(at->second)) << speeds << ": Np = " << order[g];
        }
    }
    // A group without a point does not make the study fail; no group with
    // one does.
    const auto none =
        runStudy(with(grid("800,1200", "0.01,0.02"), {"--limit", "Temp<=10", "--best", "max:S", "--per", "Np"}));
    EXPECT_EQ(none.exitStatus, 3);
    EXPECT_EQ(none.output, "");
}

// Each combination of several inputs is a group of its own.
TEST(BestPoint, PerSeveralInputs) {
    const auto study =
        with(setting(grid("800,1200", "0.001:0.03:0.001"), "--pressure", "30,50"), {"--limit", "Temp<=900"});
    const Csv best(
        runStudy(with(study, {"--best", "max:S", "--per", "Np,p", "--format", "csv", "--columns", "Np,p,S"})).output);
    ASSERT_EQ(best.rows.size(), 4u);
    std::string groups;
    for (std::size_t g = 0; g < 4; ++g) groups += best.at(g, "Np") + "/" + best.at(g, "p") + " ";
    EXPECT_EQ(groups, "800/30 800/50 1200/30 1200/50 ");
}

// The refined best keeps every limit without a warning, and the stored value
// one step further breaks one or warns.
TEST(BestPoint, RefinedToTheLastStoredValue) {
    struct Case {
        std::vector<std::string> args;
        std::string input;  // the input refined
        bool upwards;
    };
    const std::vector<Case> cases = {
        {with(with(grid("800:2000:400", "0.001:0.05:0.001"), kLimits), {"--best", "max:S", "--per", "Np"}), "S", true},
        {with(grid("1200", "0.001:0.05:0.001"), {"--limit", "Temp<=900", "--best", "max:S"}), "S", true},
        {with(grid("1200", "0.005:0.05:0.005"), {"--limit", "Temp>=700", "--best", "min:S"}), "S", false},
        {with(grid("500:3000:100", "0.02"), {"--limit", "Temp<=900", "--best", "min:Np"}), "Np", false},
    };
    for (const Case& c : cases) {
        const std::string what = c.args.back();
        const ProcessResult grid = runStudy(with(c.args, {"--format", "csv"}));
        const ProcessResult refined = runStudy(with(c.args, {"--refine", "--format", "csv"}));
        ASSERT_EQ(refined.exitStatus, 0) << refined.errors;
        const Csv before(grid.output);
        const Csv after(refined.output);
        ASSERT_EQ(after.rows.size(), before.rows.size());
        const std::string& input = c.input;
        const std::string option = input == "Np" ? "--speed" : "--feed";
        for (std::size_t g = 0; g < after.rows.size(); ++g) {
            if (!after.header.empty() && after.header.back() == "best" && after.at(g, "best") != "found") continue;
            const float from = std::strtof(before.at(g, input).c_str(), nullptr);
            const float to = std::strtof(after.at(g, input).c_str(), nullptr);
            EXPECT_TRUE(c.upwards ? to >= from : to <= from) << what << ": " << from << " to " << to;
            EXPECT_EQ(after.at(g, "withinLimits"), "true");
            EXPECT_EQ(after.at(g, "warnings"), "");
            // The row is the full calculation at that value.
            auto point = setting(c.args, option, after.at(g, input));
            if (input == "S") point = setting(point, "--speed", after.at(g, "Np"));
            point.erase(std::find(point.begin(), point.end(), "--best"), point.end());
            point = with(point, {"--format", "csv"});
            const Csv alone(runStudy(point).output);
            EXPECT_EQ(
                alone.rows.at(0),
                std::vector<std::string>(after.rows.at(g).begin(),
                                         after.rows.at(g).begin() + static_cast<std::ptrdiff_t>(alone.header.size())))
                << what;
            // The next stored value beyond it breaks a limit or warns.
            const float beyond = std::nextafter(to, c.upwards ? INFINITY : -INFINITY);
            const Csv next(runStudy(setting(point, option, shortestText(beyond))).output);
            EXPECT_TRUE(next.at(0, "withinLimits") == "false" || !next.at(0, "warnings").empty())
                << what << ": " << shortestText(beyond) << " keeps the limits too";
        }
    }
    // The input a file gives has no grid value to search towards.
    const testing::ScratchFolder scratch("refine");
    const std::string file = scratch.file("points.csv");
    std::ofstream(file) << "S\n0.01\n0.02\n";
    const ProcessResult fromFile =
        runStudy(with(testing::without(workedExampleOptions(), "--feed"),
                      {"--input", file, "--limit", "Temp<=900", "--best", "max:S", "--refine"}));
    EXPECT_EQ(fromFile.exitStatus, 2);
    EXPECT_NE(fromFile.errors.find("--refine: the input file gives S"), std::string::npos) << fromFile.errors;
}

// A saved study is read back as the points it was made of: the same rows,
// in either units; of the best points of groups, those there are.
TEST(BestPoint, OwnOutputReadBackGivesTheSameRows) {
    const testing::ScratchFolder scratch("own-rows");
    const std::string file = scratch.file("rows.csv");
    for (const char* units : {"own", "si"}) {
        const auto study =
            with(setting(grid("0:2000:500", "0.001,0.01,0.03"), {"--offset", "5,12", "--diameter", "0,20"}),
                 {"--units", units, "--limit", "Temp<=900", "--format", "csv"});
        const ProcessResult first = runStudy(study);
        ASSERT_EQ(first.exitStatus, 1) << first.errors;  // some points fault
        std::ofstream(file, std::ios::binary) << first.output;
        const ProcessResult again =
            runStudy({"--input", file, "--units", units, "--limit", "Temp<=900", "--format", "csv"});
        EXPECT_EQ(again.exitStatus, 1) << again.errors;
        EXPECT_EQ(again.output, first.output) << units;
    }
    const auto per = with(with(grid("800:2000:400", "0.001:0.05:0.001"), kLimits),
                          {"--best", "max:S", "--per", "Np", "--format", "csv"});
    const ProcessResult groups = runStudy(per);
    std::ofstream(file, std::ios::binary) << groups.output;
    const ProcessResult points =
        runStudy({"--input", file, "--format", "csv", "--limit", "Temp<=900", "--limit", "M<=300"});
    ASSERT_EQ(points.exitStatus, 0) << points.errors;
    const Csv found(groups.output);
    const Csv read(points.output);
    std::size_t r = 0;
    for (std::size_t g = 0; g < found.rows.size(); ++g) {
        if (found.at(g, "best") != "found") continue;
        ASSERT_LT(r, read.rows.size());
        EXPECT_EQ(read.rows[r++], pointFields(found, g));
    }
    EXPECT_EQ(r, read.rows.size());
}

// The shop-floor quantities take part as every quantity does: limits (a
// value written keeps a limit equal to itself), the best point, the chart.
TEST(BestPoint, ShopFloorQuantitiesInLimitsTheBestAndTheChart) {
    const auto study = grid("800:2000:200", "0.005:0.03:0.005");
    const Csv rows(runStudy(with(study, {"--format", "csv"})).output);
    const Csv best(runStudy(with(study, {"--limit", "Pc<=3", "--best", "max:vf", "--format", "csv"})).output);
    double most = 0;
    for (std::size_t r = 0; r < rows.rows.size(); ++r) {
        if (std::stod(rows.at(r, "Pc")) <= 3 && rows.at(r, "warnings").empty())
            most = std::max(most, std::stod(rows.at(r, "vf")));
    }
    EXPECT_EQ(std::stod(best.at(0, "vf")), most);
    const std::string pc = best.at(0, "Pc");
    for (const char* op : {"<=", ">="}) {
        const Csv kept(runStudy(with(setting(setting(study, "--speed", best.at(0, "Np")), "--feed", best.at(0, "S")),
                                     {"--limit", std::string("Pc") + op + pc, "--format", "csv"}))
                           .output);
        EXPECT_EQ(kept.at(0, "withinLimits"), "true") << "Pc" << op << pc;
    }
    const ProcessResult chart = runStudy(with(study, {"--plot", "-", "--y", "Pc,vc"}));
    EXPECT_EQ(chart.exitStatus, 0) << chart.errors;
    EXPECT_NE(chart.output.find("Pc, kW"), std::string::npos);
    EXPECT_NE(chart.output.find("vc, m/min"), std::string::npos);
}

// The chart marks each group's best, and tells the points with warnings.
TEST(BestPoint, ChartOfTheGroupsBest) {
    const testing::ScratchFolder scratch("per-chart");
    const std::string file = scratch.file("chart.svg");
    const ProcessResult run = runStudy(with(with(grid("800:2000:400", "0.001:0.05:0.001"), kLimits),
                                            {"--best", "max:S", "--per", "Np", "--plot", file}));
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const std::string svg = testing::fileContents(file);
    const testing::SvgDocument chart(svg);
    ASSERT_EQ(chart.fault(), "");
    EXPECT_EQ(chart.count("circle", {{"r", "9"}, {"fill", "none"}, {"stroke", "black"}}), 3u)
        << "three speeds of four have a best point";
    EXPECT_NE(svg.find("best point for each Np"), std::string::npos);
    EXPECT_NE(svg.find("has a warning: no physical answer"), std::string::npos);
    EXPECT_EQ(svg.find("best: "), std::string::npos) << "the marks of groups have no labels";
}

}  // namespace
}  // namespace drill
