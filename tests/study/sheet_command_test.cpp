// The process sheet through the built program: the fullest sheet (a drill,
// a machine, a hole, a map, a warning, a rounded point and its margin) in
// both languages, the parts a sheet without them leaves out, its label from
// --label or an input file's column, the groups of --per, and the command
// lines it refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/file_contents.h"
#include "support/scratch_folder.h"
#include "support/study_options.h"
#include "support/subprocess.h"

namespace drill {
namespace {

using testing::fileContents;
using testing::ProcessResult;
using testing::ProcessSetup;
using testing::ScratchFolder;
using testing::with;

// A machine strong enough that the hottest feeds, whose heat the chips and
// the coolant carry away whole (heat-clamped), are within its limits; its
// name has markup in it.
const char* const kMachine = R"(name = "BTA <2> & co"
[spindle]
speed = "50:3000"
power = 15
base-speed = 1000
efficiency = 0.85
[axis]
thrust = 3000
feed-rate = 2000
[coolant]
pressure = 80
flow = 60
)";

const char* const kDrill = R"(name = "BTA 20"
diameter = 20
outer-angle = 30
inner-angle = 20
offset = 5
rake = 0
)";

void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The program run with `calc` and `args` in an environment whose locale is
// `locale` alone ("LC_ALL=ru_RU.UTF-8").
ProcessResult calcIn(const std::string& locale, const std::vector<std::string>& args) {
    ProcessSetup setup;
    setup.args = {"-u", "LC_ALL", "-u", "LC_MESSAGES", "-u", "LC_CTYPE", "-u", "LANG", "-u", "LANGUAGE", locale};
    setup.args.emplace_back(testing::programUnderTest());
    setup.args.emplace_back("calc");
    setup.args.insert(setup.args.end(), args.begin(), args.end());
    return testing::runProcess("/usr/bin/env", setup);
}

class Sheet : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.made());
        write(file("machine.toml"), kMachine);
        write(file("drill.toml"), kDrill);
    }
    std::string file(const std::string& name) const { return folder_.file(name); }

    // The fullest sheet: the study of the feed-speed map with the drill and
    // the machine as profiles, a hole, the best point rounded and boxed,
    // warnings allowed (the best point has one).
    std::vector<std::string> fullest(const std::string& sheet) const {
        return {"--machine",
                file("machine.toml"),
                "--drill",
                file("drill.toml"),
                "--speed",
                "600:3000:100",
                "--pressure",
                "50",
                "--feed",
                "0.002:0.04:0.002",
                "--depth",
                "400",
                "--holes",
                "12",
                "--limit",
                "Temp<=900",
                "--limit",
                "Mscaled<=600",
                "--best",
                "max:S",
                "--allow-warnings",
                "--x",
                "S",
                "--map",
                "--plot",
                file("map.svg"),
                "--round",
                "Np=50",
                "--tolerance",
                "Np=±2%",
                "--label",
                "Shaft <b>12</b> & \"op\" 20",
                "--sheet",
                sheet};
    }

private:
    ScratchFolder folder_{"sheet"};
};

TEST_F(Sheet, FullestSheetInEitherLanguage) {
    struct Case {
        const char* locale;
        std::vector<std::string> present;
    };
    const std::vector<Case> cases{
        {"LC_ALL=C",
         {"<html lang=\"en\">",
          "Process sheet",
          "Machine: BTA &lt;2&gt; &amp; co",
          "Drill: BTA 20",
          "Operating point: the best by max:S",
          "rounded to the machine&#39;s steps",
          "2800 rev/min",
          "0.032 cm/rev",
          "kG·cm",
          "the machine at this speed",
          "time per hole; 12 holes:",
          "min",
          "margin",
          "heat-clamped",
          "Temp&lt;=900",
          "machine.power"}},
        {"LC_ALL=ru_RU.UTF-8",
         {"<html lang=\"ru\">",
          "Операционная карта",
          "Станок: BTA &lt;2&gt; &amp; co",
          "Инструмент: BTA 20",
          "Режим резания: лучшая точка по max:S",
          "2800 об/мин",
          "0.032 см/об",
          "кГ·см",
          "у станка при этой частоте",
          "мин",
          "heat-clamped",
          "стружка и СОЖ уносят"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const std::string sheet = file("sheet.html");
        const ProcessResult run = calcIn(c.locale, fullest(sheet));
        ASSERT_EQ(run.exitStatus, 0) << run.errors;
        const std::string page = fileContents(sheet);
        for (const std::string& part : c.present) EXPECT_TRUE(contains(page, part)) << part;
        // The label is text, not markup; the map is in the page; nothing
        // runs and nothing is fetched.
        EXPECT_TRUE(contains(page, "Shaft &lt;b&gt;12&lt;/b&gt; &amp; &quot;op&quot; 20"));
        EXPECT_FALSE(contains(page, "<b>"));
        EXPECT_TRUE(contains(page, "<svg"));
        EXPECT_FALSE(contains(page, "<?xml"));
        EXPECT_FALSE(contains(page, "<script"));
        EXPECT_TRUE(contains(page, "Content-Security-Policy"));
        // The chart on the sheet is the one --plot wrote.
        const std::string map = fileContents(file("map.svg"));
        EXPECT_TRUE(contains(page, map.substr(map.find("<svg"))));
    }
}

// With --power-curve the sheet's chart is the spindle's, as --plot draws
// it; without --plot a study of many points has the chart a --plot would
// draw.
TEST_F(Sheet, ChartOfTheSheet) {
    const std::vector<std::string> study{"--machine",
                                         file("machine.toml"),
                                         "--drill",
                                         file("drill.toml"),
                                         "--speed",
                                         "400:2800:400",
                                         "--feed",
                                         "0.005:0.02:0.005",
                                         "--pressure",
                                         "50",
                                         "--best",
                                         "max:vf",
                                         "--sheet",
                                         file("s.html")};
    ASSERT_EQ(testing::runStudy(with(study, {"--power-curve", "--plot", file("pc.svg")})).exitStatus, 0);
    const std::string spindle = fileContents(file("pc.svg"));
    EXPECT_TRUE(contains(fileContents(file("s.html")), spindle.substr(spindle.find("<svg"))));
    ASSERT_EQ(testing::runStudy(with(study, {"--plot", file("c.svg")})).exitStatus, 0);
    const std::string chart = fileContents(file("c.svg"));
    ASSERT_EQ(testing::runStudy(study).exitStatus, 0);
    EXPECT_TRUE(contains(fileContents(file("s.html")), chart.substr(chart.find("<svg"))));
}

// A sheet of one point with nothing about it: each part it has no figures
// for is left out, not shown empty.
TEST_F(Sheet, PartsWithoutFiguresAreLeftOut) {
    const std::string sheet = file("one.html");
    const ProcessResult run = testing::runStudy(with(testing::workedExampleOptions(), {"--sheet", sheet}));
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const std::string page = fileContents(sheet);
    EXPECT_TRUE(contains(page, "Operating point: the study&#39;s one point"));
    // vc = π · 20 mm · 1000 rev/min, to 0.1 m/min.
    EXPECT_TRUE(contains(page, "62.8 m/min"));
    for (const char* absent : {"Machine",
                               "Drill",
                               "Limits",
                               "Warnings",
                               "<svg",
                               ">time<",
                               ">margin<",
                               "machine at this speed",
                               "<p class=\"label\"",
                               "<ul",
                               "Every group"}) {
        EXPECT_FALSE(contains(page, absent)) << absent;
    }
    // In SI units the torque is in N·m, to 0.01.
    const ProcessResult si =
        testing::runStudy(with(testing::workedExampleOptions(), {"--units", "si", "--sheet", sheet}));
    ASSERT_EQ(si.exitStatus, 0) << si.errors;
    EXPECT_TRUE(contains(fileContents(sheet), " N·m<"));
}

// The label from an input file's column of that name, of the row the best
// point came from; --label wins over it.
TEST_F(Sheet, LabelFromTheInputFile) {
    const std::string points = file("points.csv");
    write(points,
          "label,Np,S\n"
          "\"shaft <1>, op 10\",1000,0.005\n"
          "\"flange & co, op 20\",1000,0.01\n");
    const std::vector<std::string> args =
        with(testing::without(testing::without(testing::workedExampleOptions(), "--speed"), "--feed"),
             {"--input", points, "--best", "max:S", "--sheet", file("s.html")});
    ASSERT_EQ(testing::runStudy(args).exitStatus, 0);
    EXPECT_TRUE(contains(fileContents(file("s.html")), "<p class=\"label\">flange &amp; co, op 20</p>"));
    ASSERT_EQ(testing::runStudy(with(args, {"--label", "given"})).exitStatus, 0);
    EXPECT_TRUE(contains(fileContents(file("s.html")), "<p class=\"label\">given</p>"));
}

// With --per: the first group's best point in full, every group a line of
// the table, a group without a best point saying why.
TEST_F(Sheet, EveryGroupALine) {
    const std::string sheet = file("per.html");
    const ProcessResult run =
        testing::runStudy(with(testing::without(testing::without(testing::workedExampleOptions(), "--speed"), "--feed"),
                               {"--speed",
                                "800,1000,5000",
                                "--feed",
                                "0.005:0.03:0.005",
                                "--limit",
                                "Temp<=900",
                                "--best",
                                "max:S",
                                "--per",
                                "Np",
                                "--sheet",
                                sheet}));
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const std::string page = fileContents(sheet);
    EXPECT_TRUE(contains(page, "Operating point: the best for each Np by max:S"));
    EXPECT_TRUE(contains(page, "the first group&#39;s best point"));
    EXPECT_TRUE(contains(page, "<td>800 rev/min</td>"));
    EXPECT_TRUE(contains(page, "<td>1000 rev/min</td>"));
    EXPECT_TRUE(contains(page, "<td>5000 rev/min</td>"));
    EXPECT_TRUE(contains(page, "<td>none without warnings: heat-clamped</td>"));
    EXPECT_FALSE(contains(page, "groups more"));
    // More groups than a page has room for: the rest are counted.
    const ProcessResult many = testing::runStudy(
        with(testing::without(testing::without(testing::workedExampleOptions(), "--speed"), "--feed"),
             {"--speed", "500:3400:100", "--feed", "0.005,0.01", "--best", "max:S", "--per", "Np", "--sheet", sheet}));
    ASSERT_EQ(many.exitStatus, 0) << many.errors;
    EXPECT_TRUE(contains(fileContents(sheet), "<td>2800 rev/min</td>"));
    EXPECT_FALSE(contains(fileContents(sheet), "<td>2900 rev/min</td>"));
    EXPECT_TRUE(contains(fileContents(sheet), "and 6 groups more: the rows have every one"));
}

TEST_F(Sheet, RefusedCommandLines) {
    const std::vector<std::string> point = testing::workedExampleOptions();
    const std::vector<std::string> grid = testing::setting(point, "--feed", "0.005:0.02:0.005");
    struct Case {
        std::vector<std::string> args;
        const char* said;
    };
    const std::vector<Case> cases{
        {with(grid, {"--sheet", file("a.html")}), "--sheet: the sheet shows one point: give --best"},
        {with(point, {"--label", "x"}), "--label names the part on the process sheet"},
        {with(point, {"--sheet", ""}), "--sheet: the sheet is a file"},
        {with(point, {"--sheet", "-"}), "--sheet: the sheet is a file"},
        {with(point, {"--sheet", file("a.html"), "--sensitivity"}), "--sheet: not with --sensitivity"},
        {with(grid, {"--best", "max:S", "--plot", file("a.html"), "--sheet", file("a.html")}),
         "is the chart's file too"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = testing::runStudy(c.args);
        EXPECT_EQ(run.exitStatus, 2) << c.said;
        EXPECT_TRUE(contains(run.errors, c.said)) << run.errors;
    }
}

// No best point: no sheet, and an old file of its name stays as it was.
TEST_F(Sheet, NoBestPointLeavesTheOldFile) {
    const std::string sheet = file("old.html");
    write(sheet, "old");
    const ProcessResult run = testing::runStudy(
        with(testing::workedExampleOptions(), {"--limit", "Temp<=1", "--best", "max:S", "--sheet", sheet}));
    EXPECT_EQ(run.exitStatus, 3);
    EXPECT_EQ(fileContents(sheet), "old");
}

}  // namespace
}  // namespace drill
