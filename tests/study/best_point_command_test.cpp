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
#include <sstream>
#include <string>
#include <string_view>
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
                const std::string why = anyWithin[order[g]] ? "none without warnings: " : "none within the limits: ";
                EXPECT_EQ(best.at(g, "best").substr(0, why.size()), why) << speeds;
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

// A best point at the end of its input's range meets no limit there: the
// best column says so, with or without --refine, and standard error says
// where the limit lies; one that a limit or a warning stopped is found.
TEST(BestPoint, TheEndOfARangeIsNotALimit) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string words;  // each group's Np and best column
        bool noted;         // the line about the range's end on standard error
    };
    const std::vector<std::string> perSpeed = {"--best", "max:S", "--per", "Np"};
    const std::vector<Case> cases = {
        {"the feed's range ends below 1600 rpm's limit",
         with(with(grid("800:2000:400", "0.001:0.015:0.001"), kLimits), perSpeed),
         "800 found, 1200 found, 1600 range-end, 2000 none without warnings: heat-clamped, ",
         true},
        {"every limit reached inside the range",
         with(with(grid("800:2000:400", "0.001:0.05:0.001"), kLimits), perSpeed),
         "800 found, 1200 found, 1600 found, 2000 none without warnings: heat-clamped, ",
         false},
        {"a limit on the feed met at the range's end",
         with(with(grid("1600", "0.001:0.015:0.001"), {"--limit", "S<=0.015"}), perSpeed),
         "1600 found, ",
         false},
        {"a limit on the speed does not move with the feed",
         with(with(grid("1600", "0.001:0.015:0.001"), {"--limit", "Np<=1600"}), perSpeed),
         "1600 range-end, ",
         true},
        {"the smallest feed warns: the next is found",
         with(grid("1200", "0.001:0.01:0.001"), {"--best", "min:S", "--per", "Np"}),
         "1200 found, ",
         false},
        {"the smallest speed of the range",
         with(grid("1000:3000:500", "0.01"), {"--best", "min:Np", "--per", "S"}),
         "1000 range-end, ",
         true},
    };
    for (const Case& c : cases) {
        for (const bool refine : {false, true}) {
            const auto args = with(refine ? with(c.args, {"--refine"}) : c.args, {"--format", "csv"});
            const ProcessResult run = runStudy(args);
            ASSERT_EQ(run.exitStatus, 0) << c.what << ": " << run.errors;
            const Csv best(run.output);
            std::string words;
            for (std::size_t g = 0; g < best.rows.size(); ++g)
                words += best.at(g, "Np") + " " + best.at(g, "best") + ", ";
            EXPECT_EQ(words, c.words) << c.what << (refine ? " (refined)" : "");
            EXPECT_EQ(run.errors.find("at the end of its range") != std::string::npos, c.noted)
                << c.what << ": " << run.errors;
        }
    }
    // Without groups the row has no best column: the line says it all.
    const ProcessResult alone =
        runStudy(with(grid("1600", "0.001:0.015:0.001"), with(kLimits, {"--best", "max:S", "--format", "csv"})));
    ASSERT_EQ(alone.exitStatus, 0) << alone.errors;
    EXPECT_EQ(Csv(alone.output).at(0, "S"), "0.015");
    EXPECT_EQ(alone.errors,
              "drillcalc calc: the best S, 0.015 cm/rev, is the end of its range and meets no limit there: the limit "
              "lies beyond the range; widen --feed to find it\n");
    const ProcessResult si =
        runStudy(with(grid("1600", "0.01:0.15:0.01"), {"--limit", "Temp<=900", "--best", "max:S", "--units", "si"}));
    EXPECT_NE(si.errors.find("the best S, 0.15 mm/rev, is the end"), std::string::npos) << si.errors;
    // The chart's label says it too, on lines and on a map; not where a limit stopped the best.
    for (const char* feeds : {"0.001:0.015:0.001", "0.001:0.05:0.001"}) {
        for (const char* speeds : {"1600", "600:3000:100"}) {
            const ProcessResult chart =
                runStudy(with(grid(speeds, feeds), with(kLimits, {"--best", "max:S", "--plot", "-"})));
            ASSERT_EQ(chart.exitStatus, 0) << chart.errors;
            const bool atEnd = std::string(feeds) == "0.001:0.015:0.001";
            EXPECT_EQ(chart.output.find("best (range end): ") != std::string::npos, atEnd) << speeds << " " << feeds;
            EXPECT_EQ(chart.output.find("best: ") != std::string::npos, !atEnd) << speeds << " " << feeds;
        }
    }
}

// A group without a best point names what ruled most of its points out,
// and carries every input its points share, in CSV and JSON alike.
TEST(BestPoint, AGroupWithoutABestSaysWhy) {
    // At 400 rpm more feeds break the torque's limit than the temperature's,
    // which is given first; at 800 rpm the smallest feed keeps both.
    const auto study = with(grid("400,800", "0.005:0.02:0.005"),
                            {"--limit", "Temp<=2000", "--limit", "M<=280", "--best", "max:S", "--per", "Np"});
    const Csv csv(runStudy(with(study, {"--format", "csv"})).output);
    ASSERT_EQ(csv.rows.size(), 2u);
    EXPECT_EQ(csv.at(0, "best"), "none within the limits: M<=280");
    EXPECT_EQ(csv.at(1, "best"), "found");
    const ProcessResult json = runStudy(with(study, {"--format", "json"}));
    ASSERT_EQ(json.exitStatus, 0) << json.errors;
    EXPECT_NE(json.output.find(R"({"Np":400,"Dc":20,"phiOuter":30,"phiInner":20,"m":5,"Gam":0,"p":50,"S":null,)"
                               R"("Tstr":100,"Qsoz":null,)"),
              std::string::npos)
        << json.output;
    EXPECT_NE(json.output.find(R"("best":"none within the limits: M<=280"})"), std::string::npos) << json.output;
    // The shared inputs, and no other: the feed varies within each group.
    for (const char* input : {"Dc", "phiOuter", "phiInner", "m", "Gam", "p", "Tstr"}) {
        EXPECT_EQ(csv.at(0, input), csv.at(1, input)) << input;
    }
    EXPECT_EQ(csv.at(0, "S"), "");
    // In a table the reason fits its column: the withinLimits cell after
    // it ends where its header does, on the none row as on the found one.
    const ProcessResult table = runStudy(with(study, {"--columns", "Np,S,best"}));
    std::vector<std::string> lines;
    std::istringstream text(table.output);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u) << table.output;
    const std::size_t end = lines[0].find("withinLimits") + std::string_view("withinLimits").size() - 1;
    EXPECT_EQ(lines[2].find_last_not_of(' '), end) << table.output;  // its "-"
    EXPECT_EQ(lines[3].find_last_not_of(' '), end) << table.output;  // "true"

    // Points with warnings within the limits: the most common warning; a
    // group whose points fault: the fault.
    const Csv warned(runStudy(with(with(grid("800:2000:400", "0.001:0.05:0.001"), kLimits),
                                   {"--best", "max:S", "--per", "Np", "--format", "csv"}))
                         .output);
    EXPECT_EQ(warned.at(3, "best"), "none without warnings: heat-clamped");
    const Csv faulted(runStudy(with(setting(grid("1000", "0.005,0.01"), "--diameter", "0,20"),
                                    {"--limit", "Temp<=900", "--best", "max:S", "--per", "Dc", "--format", "csv"}))
                          .output);
    EXPECT_EQ(faulted.at(0, "Dc") + " " + faulted.at(0, "best"), "0 none within the limits: fault");
    EXPECT_EQ(faulted.at(0, "Np") + " " + faulted.at(0, "p"), "1000 50");
}

// The value on the machine's step: each best (refined) row is followed by
// the point rounded to the step on the side that keeps the limits, which is
// the full calculation there and keeps every limit without a warning; where
// neither side does, the row says so.
TEST(BestPoint, RoundedToTheMachinesStep) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string input;  // the input rounded
        double step;
        int side;  // -1 the rounded value at or below the best one, +1 at or above
    };
    const std::vector<Case> cases = {
        {"the largest feed, down",
         with(with(grid("800:2000:400", "0.001:0.05:0.001"), kLimits),
              {"--best", "max:S", "--per", "Np", "--refine", "--round", "S=0.0001"}),
         "S",
         0.0001,
         -1},
        {"the smallest feed, up",
         with(grid("1200", "0.005:0.05:0.005"),
              {"--limit", "Temp>=700", "--best", "min:S", "--refine", "--round", "S=0.001"}),
         "S",
         0.001,
         +1},
        {"the smallest speed, up",
         with(grid("500:3000:100", "0.02"),
              {"--limit", "Temp<=900", "--best", "min:Np", "--refine", "--round", "Np=10"}),
         "Np",
         10,
         +1},
        {"in SI units",
         with(grid("1200", "0.05:0.5:0.05"),
              {"--units", "si", "--limit", "Temp<=900", "--best", "max:S", "--refine", "--round", "S=0.01"}),
         "S",
         0.01,
         -1},
    };
    for (const Case& c : cases) {
        const ProcessResult run = runStudy(with(c.args, {"--format", "csv"}));
        ASSERT_EQ(run.exitStatus, 0) << c.what << ": " << run.errors;
        const Csv rows(run.output);
        ASSERT_EQ(rows.header.back(), "best") << c.what;
        std::size_t rounded = 0;
        for (std::size_t r = 0; r + 1 < rows.rows.size(); ++r) {
            if (rows.at(r, "best") != "found") continue;
            ++rounded;
            ASSERT_EQ(rows.at(r + 1, "best"), "rounded") << c.what;
            const double best = std::stod(rows.at(r, c.input));
            const double value = std::stod(rows.at(r + 1, c.input));
            EXPECT_NEAR(value / c.step, std::round(value / c.step), 1e-6) << c.what << ": " << value;
            EXPECT_LE(std::abs(value - best), c.step) << c.what;
            EXPECT_TRUE(c.side < 0 ? value <= best : value >= best) << c.what << ": " << best << " to " << value;
            EXPECT_EQ(rows.at(r + 1, "withinLimits"), "true") << c.what;
            EXPECT_EQ(rows.at(r + 1, "warnings"), "") << c.what;
            // The row is the calculation of the rounded value as typed.
            auto point = setting(c.args, c.input == "Np" ? "--speed" : "--feed", rows.at(r + 1, c.input));
            if (c.input == "S") point = setting(point, "--speed", rows.at(r + 1, "Np"));
            point.erase(std::find(point.begin(), point.end(), "--best"), point.end());
            const Csv alone(runStudy(with(point, {"--format", "csv"})).output);
            EXPECT_EQ(alone.rows.at(0),
                      std::vector<std::string>(
                          rows.rows.at(r + 1).begin(),
                          rows.rows.at(r + 1).begin() + static_cast<std::ptrdiff_t>(alone.header.size())))
                << c.what;
        }
        EXPECT_GT(rounded, 0u) << c.what;
    }

    // A band of 698 to 706 degrees that only 0.0107 cm/rev lies in: neither
    // 0.010 nor 0.011 keeps it, and the row of the nearer towards the
    // limits' side says so.
    const Csv band(runStudy(with(grid("1200", "0.01:0.012:0.0001"),
                                 {"--limit",
                                  "Temp>=698",
                                  "--limit",
                                  "Temp<=706",
                                  "--best",
                                  "min:S",
                                  "--round",
                                  "S=0.001",
                                  "--format",
                                  "csv"}))
                       .output);
    ASSERT_EQ(band.rows.size(), 2u);
    EXPECT_EQ(band.at(0, "S") + " " + band.at(0, "best"), "0.0107 found");
    EXPECT_EQ(band.at(1, "S") + " " + band.at(1, "best") + " " + band.at(1, "violated"),
              "0.011 rounded-unsound Temp<=706");
    // A value on the step stays; of two inputs rounded, a nearer step that
    // breaks a limit gives way to the other side (1600 rpm to 1800, as
    // 1500 rpm breaks the temperature's limit at this feed).
    const Csv onStep(runStudy(with(grid("800:2000:400", "0.001:0.05:0.001"),
                                   with(kLimits,
                                        {"--best",
                                         "max:S",
                                         "--round",
                                         "S=0.001",
                                         "--round",
                                         "Np=300",
                                         "--format",
                                         "csv",
                                         "--columns",
                                         "Np,S,Temp,M,best"})))
                         .output);
    ASSERT_EQ(onStep.rows.size(), 2u);
    EXPECT_EQ(onStep.rows.at(1).at(1), onStep.rows.at(0).at(1)) << "the feed is on its step";
    EXPECT_EQ(onStep.at(0, "Np") + " " + onStep.at(1, "Np") + " " + onStep.at(1, "best"), "1600 1800 rounded");

    struct Refused {
        std::vector<std::string> args;
        std::string message;
    };
    const auto one = grid("1000", "0.01");
    const std::vector<Refused> refused = {
        {{"--round", "S=0.001"}, "--round shapes the search for the best point: give --best"},
        {{"--best", "max:S", "--round", "Temp=1"}, "--round: 'Temp=1': 'Temp' is not an input"},
        {{"--best", "max:S", "--round", "S=0"}, "--round: 'S=0': the step must be above 0"},
        {{"--best", "max:S", "--round", "S=-0.001"}, "--round: 'S=-0.001': the step must be above 0"},
        {{"--best", "max:S", "--round", "S"}, "--round: 'S' is not NAME=STEP"},
        {{"--best", "max:S", "--round", "S=1", "--round", "S=2"}, "--round: S is rounded twice"},
        {{"--best", "max:S", "--round", "S=1", "--carry-loss"}, "--round: not with --carry-loss"},
    };
    for (const Refused& r : refused) {
        const ProcessResult run = runStudy(with(one, r.args));
        EXPECT_EQ(run.exitStatus, 2) << r.message;
        EXPECT_NE(run.errors.find(r.message), std::string::npos) << run.errors;
    }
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
