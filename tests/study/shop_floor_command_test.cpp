// The shop floor through the built program: a machine profile's limits in
// the rows and the best point (the power limit against the spindle's power
// by hand at each point's speed), a drill profile's inputs and the command
// line's over them, the places a bare profile name is looked for, and the
// hole's time and coolant.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/csv_rows.h"
#include "support/file_contents.h"
#include "support/scratch_folder.h"
#include "support/study_options.h"
#include "support/subprocess.h"

namespace drill {
namespace {

using testing::Csv;
using testing::ProcessResult;
using testing::runStudy;
using testing::ScratchFolder;
using testing::with;

// The tests work out this machine's limits again by hand, so a figure changed here has to be
// changed there too. The spindle gives 11 × 0.85 = 9.35 kW from 1000 rev/min up and a proportional
// part below, 4.675 kW at 500. The other limits are held in the program's own units when they are
// judged: 80 bar as 81.58 kG/cm², 1500 N as 152.96 kG.
const char* const kMachine = R"(name = "BTA 1"
[spindle]
speed = "50:3000"
power = 11
base-speed = 1000
efficiency = 0.85
[axis]
thrust = 1500
feed-rate = 2000
[coolant]
pressure = 80
flow = 60
)";

// The drill of the worked example, figure for figure: with speed 1000, feed 0.01 and pressure 50
// it has to give the same output as workedExampleOptions(), which one test compares byte for byte.
const char* const kDrill = R"(name = "BTA 20"
diameter = 20
outer-angle = 30
inner-angle = 20
offset = 5
rake = 0
)";

// The stream is a temporary, so the file is flushed and closed when the statement ends and is
// complete before the program under test opens it. Binary mode keeps the line ends as written, and
// an existing file is replaced.
void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Googletest builds a new fixture for each test, so each one has its own folder with both profiles
// freshly written, and what one test adds there is not seen by another.
class ShopFloor : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test's body from running, so no test goes on to
        // report missing profiles when the real trouble is the folder.
        ASSERT_TRUE(folder_.made());
        write(machine(), kMachine);
        write(drill(), kDrill);
    }
    std::string machine() const { return folder_.file("bta1.toml"); }
    std::string drill() const { return folder_.file("bta20.toml"); }
    const ScratchFolder& folder() const { return folder_; }

private:
    // The name given here is part of the folder's path, and the test of bare profile names expects
    // "drillcalc-shop-floor-" in an error message: rename both together.
    ScratchFolder folder_{"shop-floor"};
};

// Whether `name` is one whole entry of a list separated by semicolons. Whole entries are compared,
// not parts of the text, so a name that merely begins or contains another does not match. In
// "machine.power;machine.thrust" the first entry ends at 13 and the next starts at 14.
bool has(const std::string& list, const std::string& name) {
    std::size_t start = 0;
    while (start <= list.size()) {
        // After the last entry find gives npos, which is cut to the list's length. The next start
        // is then one past that length, and this ends the loop.
        const std::size_t end = std::min(list.find(';', start), list.size());
        if (list.substr(start, end - start) == name) return true;
        start = end + 1;
    }
    return false;
}

// Figures are read back as floats, the precision they are compared in. Read as doubles, a value
// lying exactly on a limit could land on the other side of it.
float floatOf(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

// Speeds below and above the base speed, two feeds: each row's limits
// judged here by hand.
TEST_F(ShopFloor, TheMachinesLimitsAreJudgedAtEachPoint) {
    // The speeds are 40 and then 300, 800 and so on up to 3300, eight in all; with two feeds and
    // two pressures that makes 32 rows. 40 and 3300 lie outside the spindle's 50 to 3000, and 90
    // kG/cm² lies above the coolant's pressure, so these limits are seen both kept and broken.
    const ProcessResult run = runStudy({"--drill",
                                        drill(),
                                        "--machine",
                                        machine(),
                                        "--speed",
                                        "40,300:3300:500",
                                        "--feed",
                                        "0.01,0.03",
                                        "--pressure",
                                        "50,90",
                                        "--format",
                                        "csv"});
    // Points that break a limit do not make the run fail: they stay in the rows with the limits
    // they break named, and the exit status is 0.
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const Csv rows(run.output);
    ASSERT_EQ(rows.rows.size(), 32U);
    // These two record that the power limit was seen both broken and kept. Without them the
    // comparison in the loop could pass on a grid that lies wholly on one side of the limit.
    bool powerBroken = false;
    bool powerKept = false;
    for (std::size_t r = 0; r < rows.rows.size(); ++r) {
        SCOPED_TRACE(rows.at(r, "Np") + " " + rows.at(r, "S") + " " + rows.at(r, "p"));
        const std::string violated = rows.at(r, "violated");
        const double Np = std::stod(rows.at(r, "Np"));
        // A point with an error has no figures to hold against the limits.
        if (!rows.at(r, "error").empty()) continue;
        // 11 kW × 0.85 from 1000 rev/min up, in proportion to the speed below.
        const double power = 11 * 0.85 * std::min(Np, 1000.0) / 1000;
        // The limit is narrowed to float before the comparison, as the figure beside it is one.
        // The test is written as "kept" and then negated, here and below, so that a figure that is
        // not a number counts as breaking the limit.
        const bool powerKeptHere = floatOf(rows.at(r, "Pc")) <= static_cast<float>(power);
        EXPECT_EQ(has(violated, "machine.power"), !powerKeptHere);
        (powerKeptHere ? powerKept : powerBroken) = true;
        // Torque is power over angular speed: at 1000 rev/min 9350 W over 104.72 rad/s is 89.29
        // N·m, or about 910 kG·cm. Below the base speed the power falls with the speed, so the
        // torque limit stays at that value; above it the limit falls, to about 455 at 2000.
        const double torque = power * 1000 / (2 * M_PI * Np / 60) / 0.0980665;  // kG·cm
        EXPECT_EQ(has(violated, "machine.torque"), !(floatOf(rows.at(r, "M")) <= static_cast<float>(torque)));
        // Both ends of the range belong to it: a speed of exactly 50 or 3000 would be kept.
        EXPECT_EQ(has(violated, "machine.speed"), Np < 50 || Np > 3000);
        EXPECT_EQ(has(violated, "machine.thrust"), !(floatOf(rows.at(r, "YT")) <= static_cast<float>(1500 / 9.80665)));
        EXPECT_EQ(has(violated, "machine.feed-rate"), !(floatOf(rows.at(r, "vf")) <= 2000));
        EXPECT_EQ(has(violated, "machine.pressure"), rows.at(r, "p") == "90");  // 80 bar is 81.58 kG/cm²
        // 1 cm³/s is 0.06 l/min, so the machine's 60 l/min is a limit of 1000 cm³/s.
        EXPECT_EQ(has(violated, "machine.flow"), !(floatOf(rows.at(r, "Qsoz")) <= static_cast<float>(60 / 0.06)));
        // The two columns have to agree: a row is within the limits exactly when it names no
        // broken one.
        EXPECT_EQ(rows.at(r, "withinLimits") == "true", violated.empty());
    }
    EXPECT_TRUE(powerBroken && powerKept);
}

// The best point and a refined one keep the machine; the constant limits
// are those --limit gives with the same figures.
TEST_F(ShopFloor, TheBestPointKeepsTheMachine) {
    // A 4 kW spindle from 1500 rev/min: below it the power, and with it the
    // feed the power allows, grows with the speed.
    write(folder().file("sp4.toml"), "[spindle]\npower = 4\nbase-speed = 1500\n");
    // Warnings are allowed so that the power limit decides the best feed; otherwise a point with a
    // warning could not be chosen.
    const std::vector<std::string> study{"--drill",
                                         drill(),
                                         "--machine",
                                         folder().file("sp4.toml"),
                                         "--pressure",
                                         "50",
                                         "--best",
                                         "max:S",
                                         "--allow-warnings",
                                         "--format",
                                         "csv"};
    // With --per the run gives one best row for each of the four speeds, chosen from 26 feeds a
    // thousandth apart. The fine step lets the best feed differ from one speed to the next.
    const ProcessResult perSpeed = runStudy(with(
        study,
        {"--speed", "800,1000,1200,1400", "--feed", "0.005:0.03:0.001", "--per", "Np", "--columns", "Np,S,Pc,best"}));
    ASSERT_EQ(perSpeed.exitStatus, 0) << perSpeed.errors;
    const Csv rows(perSpeed.output);
    ASSERT_EQ(rows.rows.size(), 4U);
    // At 800 rev/min the spindle has 4 × 800 / 1500 = 2.13 kW, too little even for the smallest
    // feed. The group keeps its row and names the limit that ruled its points out, and the run
    // still ends with status 0.
    EXPECT_EQ(rows.at(0, "best"), "none within the limits: machine.power");
    for (std::size_t r = 1; r < rows.rows.size(); ++r) {
        EXPECT_EQ(rows.at(r, "best"), "found");
        // The power at hand is 2.67 kW at 1000 rev/min, 3.2 at 1200 and 3.73 at 1400.
        const double power = 4 * std::stod(rows.at(r, "Np")) / 1500;
        EXPECT_LE(floatOf(rows.at(r, "Pc")), static_cast<float>(power));
        // The first speed found no point, so the second has no earlier feed to be compared with.
        if (r > 1) {
            EXPECT_GT(floatOf(rows.at(r, "S")), floatOf(rows.at(r - 1, "S")));
        }
    }
    // Refined at 1400 rev/min: past the grid's 0.015 towards the power there.
    const ProcessResult refined = runStudy(with(study, {"--speed", "1400", "--feed", "0.005:0.06:0.005", "--refine"}));
    ASSERT_EQ(refined.exitStatus, 0) << refined.errors;
    const Csv best(refined.output);
    EXPECT_EQ(best.at(0, "withinLimits"), "true");
    // The grid's step here is 0.005, so a feed above 0.015 that keeps the limit shows that the
    // refinement searched between the grid's points.
    EXPECT_GT(floatOf(best.at(0, "S")), 0.015F);
    // The refined feed still has to keep the power at 1400 rev/min, 3.73 kW: going past the grid
    // must not go past the machine.
    EXPECT_LE(floatOf(best.at(0, "Pc")), static_cast<float>(4 * 1400.0 / 1500));

    // Without the spindle, the machine's figures are the --limits they give.
    write(folder().file("axis.toml"),
          "[spindle]\nspeed = \"50:3000\"\n[axis]\nthrust = 1500\nfeed-rate = 2000\n"
          "[coolant]\npressure = 80\nflow = 60\n");
    // The rows show the speed and feed alone because the two runs name their limits differently,
    // as "machine.thrust" in one and as the typed text in the other. With a column of broken
    // limits the outputs could not be equal.
    const std::vector<std::string> grid{"--drill",
                                        drill(),
                                        "--speed",
                                        "100:3000:100",
                                        "--feed",
                                        "0.01:0.1:0.01",
                                        "--pressure",
                                        "50",
                                        "--best",
                                        "max:vf",
                                        "--allow-warnings",
                                        "--columns",
                                        "Np,S",
                                        "--format",
                                        "csv"};
    const ProcessResult axis = runStudy(with(grid, {"--machine", folder().file("axis.toml")}));
    // The profile's figures typed as limits, with their units where they differ from the program's
    // own. The spindle's power is left out of this comparison: its limit moves with the speed, and
    // a constant --limit cannot say that.
    const ProcessResult typed = runStudy(with(grid,
                                              {"--limit",
                                               "Np>=50",
                                               "--limit",
                                               "Np<=3000",
                                               "--limit",
                                               "YT<=1500N",
                                               "--limit",
                                               "vf<=2000",
                                               "--limit",
                                               "p<=80bar",
                                               "--limit",
                                               "Qsoz<=60l/min"}));
    ASSERT_EQ(axis.exitStatus, 0) << axis.errors;
    // The whole output is compared, so both the point chosen and its printed figures have to be
    // the same.
    EXPECT_EQ(axis.output, typed.output);
}

TEST_F(ShopFloor, TheDrillGivesItsInputsAndTheCommandLineWins) {
    const ProcessResult run = runStudy({"--drill",
                                        drill(),
                                        "--diameter",
                                        "25",
                                        "--speed",
                                        "1000",
                                        "--feed",
                                        "0.01",
                                        "--pressure",
                                        "50",
                                        "--format",
                                        "csv"});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const Csv rows(run.output);
    EXPECT_EQ(rows.at(0, "Dc"), "25");
    EXPECT_EQ(rows.at(0, "phiOuter"), "30");
    EXPECT_EQ(rows.at(0, "m"), "5");
    // The same point as the worked example's drill typed in full.
    const ProcessResult drillOnly =
        runStudy({"--drill", drill(), "--speed", "1000", "--feed", "0.01", "--pressure", "50", "--format", "csv"});
    const ProcessResult typed = runStudy(with(testing::workedExampleOptions(), {"--format", "csv"}));
    // Equal text also means that the rows do not tell whether an input came from a profile or was
    // typed.
    EXPECT_EQ(drillOnly.output, typed.output);
}

// A bare name: each folder of DRILLCALC_PROFILES in turn, then the user's
// configuration folder.
TEST_F(ShopFloor, ABareNameIsFoundInTheFoldersOfProfiles) {
    // The diameter tells which file was read: 20 is the second folder's, 30 the configuration
    // folder's and 40, written further down, the one under the home folder.
    const std::string first = folder().file("first");
    const std::string second = folder().file("second");
    const std::string config = folder().file("config");
    for (const std::string& dir :
         {first + "/drills", second + "/drills", second + "/machines", config + "/drillcalc/drills"}) {
        // The first folder gets its "drills" folder but no profile in it, so the search has to go
        // on past a place that exists and does not have the name.
        std::filesystem::create_directories(dir);
    }
    write(second + "/drills/bta.toml", kDrill);
    // A machine of the same name lies beside the drill: the option decides whether "drills" or
    // "machines" is searched, so the two do not clash.
    write(second + "/machines/bta.toml", kMachine);
    write(config + "/drillcalc/drills/bta.toml",
          "diameter = 30\nouter-angle = 30\ninner-angle = 20\noffset = 5\n"
          "rake = 0\n");
    // Runs the program through env with exactly the profile settings a case gives. Both variables
    // are unset first, so that those of whoever runs the tests cannot change the result, and the
    // home folder is moved to the scratch folder, so that their own profiles are not found either.
    auto calcWith = [&](const std::vector<std::string>& environment, const std::string& drillName) {
        testing::ProcessSetup setup;
        setup.args = {"-u", "DRILLCALC_PROFILES", "-u", "XDG_CONFIG_HOME", "HOME=" + folder().path()};
        // The order matters to env: its options come first, then the assignments, then the
        // program. The first argument that is neither an option nor an assignment is taken as the
        // program to run.
        setup.args.insert(setup.args.end(), environment.begin(), environment.end());
        for (const std::string& a : {testing::programUnderTest(),
                                     std::string("calc"),
                                     std::string("--drill"),
                                     drillName,
                                     std::string("--speed"),
                                     std::string("1000"),
                                     std::string("--feed"),
                                     std::string("0.01"),
                                     std::string("--pressure"),
                                     std::string("50"),
                                     std::string("--columns"),
                                     std::string("Dc"),
                                     std::string("--format"),
                                     std::string("csv")})
            setup.args.push_back(a);
        return testing::runProcess("/usr/bin/env", setup);
    };
    // The list holds a folder that does not exist, one without the profile, an empty entry and at
    // last the one that has it. The search has to pass over the first three without failing.
    const std::string list = "DRILLCALC_PROFILES=" + folder().file("none") + ":" + first + "::" + second;
    ProcessResult run = calcWith({list, "XDG_CONFIG_HOME=" + config}, "bta");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(Csv(run.output).at(0, "Dc"), "20");  // the second folder's, before the configuration's
    // With no list given, the search starts at the configuration folder.
    run = calcWith({"XDG_CONFIG_HOME=" + config}, "bta");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(Csv(run.output).at(0, "Dc"), "30");
    // Without XDG_CONFIG_HOME, ~/.config.
    std::filesystem::create_directories(folder().path() + "/.config/drillcalc/drills");
    // Written only now, after the runs above, so that none of them could have found it.
    write(folder().path() + "/.config/drillcalc/drills/bta.toml",
          "diameter = 40\nouter-angle = 30\n"
          "inner-angle = 20\noffset = 5\nrake = 0\n");
    // Neither variable is set here, so the home folder is all that is left to search.
    run = calcWith({}, "bta");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(Csv(run.output).at(0, "Dc"), "40");
    // The list is given without XDG_CONFIG_HOME, so the last place searched is the one under the
    // home folder.
    run = calcWith({list}, "nowhere");
    EXPECT_EQ(run.exitStatus, 2);
    // Each of the four places named (each quoted, and so cut short).
    EXPECT_NE(run.errors.find("--drill: no profile 'nowhere'; looked for '/tmp/drillcalc-shop-floor-"),
              std::string::npos)
        << run.errors;
    // Three commas part four places: the list's three named folders and the one under the home
    // folder. The empty entry is not among them. A comma added elsewhere in the message would
    // upset this count.
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), ','), 3) << run.errors;
}

TEST_F(ShopFloor, TheHolesTimeAndCoolant) {
    // The depth is typed in inches and held in millimetres: 4 in is 101.6 mm, the figure used
    // below.
    const ProcessResult run = runStudy({"--drill",
                                        drill(),
                                        "--speed",
                                        "800,1600",
                                        "--feed",
                                        "0.01,0.025",
                                        "--pressure",
                                        "50",
                                        "--depth",
                                        "4in",
                                        "--holes",
                                        "12",
                                        "--format",
                                        "csv"});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const Csv rows(run.output);
    // The totals need both the depth and the number of holes. They come after the other columns,
    // with the coolant of all holes last.
    ASSERT_EQ(rows.header.back(), "coolantTotal");
    for (std::size_t r = 0; r < rows.rows.size(); ++r) {
        // Depth over feed rate: at 800 rev/min and 0.01 cm/rev the drill advances 80 mm/min, so
        // one hole takes 101.6 / 80 = 1.27 min.
        const double time = 101.6 / static_cast<double>(floatOf(rows.at(r, "vf")));
        // The flow in cm³/s times 0.06 is in l/min, and times the minutes it gives litres.
        const double coolant = static_cast<double>(floatOf(rows.at(r, "Qsoz"))) * 0.06 * time;
        EXPECT_EQ(floatOf(rows.at(r, "time")), static_cast<float>(time));
        EXPECT_EQ(floatOf(rows.at(r, "coolant")), static_cast<float>(coolant));
        // The totals are taken from the unrounded time and coolant and narrowed to float once.
        // Twelve times the rounded figure could differ in the last digit, and these comparisons
        // are exact.
        EXPECT_EQ(floatOf(rows.at(r, "timeTotal")), static_cast<float>(time * 12));
        EXPECT_EQ(floatOf(rows.at(r, "coolantTotal")), static_cast<float>(coolant * 12));
    }
    const ProcessResult table = runStudy({"--drill",
                                          drill(),
                                          "--speed",
                                          "1000",
                                          "--feed",
                                          "0.01",
                                          "--pressure",
                                          "50",
                                          "--depth",
                                          "100",
                                          "--columns",
                                          "Np,time,coolant"});
    // The table is compared character by character, its widths and its line of units included. At
    // 1000 rev/min and 0.01 cm/rev the feed rate is 100 mm/min, so 100 mm take exactly 1 minute
    // and the coolant shown is also the flow in l/min.
    EXPECT_EQ(table.output,
              "         Np       time    coolant\n"
              "    rev/min        min          l\n"
              "       1000          1  36.142643\n");
}

// The hole's figures as quantities: limits on them as they are held, the
// best point by them, and their worst values over a tolerance box.
TEST_F(ShopFloor, TheHolesFiguresAreLimitedAndCompared) {
    // Seven speeds and six feeds make the 42 rows expected below.
    const std::vector<std::string> grid{"--drill",
                                        drill(),
                                        "--speed",
                                        "800:2000:200",
                                        "--feed",
                                        "0.005:0.03:0.005",
                                        "--pressure",
                                        "50",
                                        "--depth",
                                        "100",
                                        "--holes",
                                        "10",
                                        "--format",
                                        "csv"};
    // One limit is typed without a unit and is read in the column's own, minutes; the other
    // carries its unit.
    const ProcessResult limited = runStudy(with(
        grid,
        {"--limit", "time<=1.2", "--limit", "coolantTotal<=400l", "--columns", "Np,S,time,coolantTotal,violated"}));
    ASSERT_EQ(limited.exitStatus, 0) << limited.errors;
    const Csv rows(limited.output);
    ASSERT_EQ(rows.rows.size(), 42U);
    for (std::size_t r = 0; r < rows.rows.size(); ++r) {
        SCOPED_TRACE(rows.at(r, "Np") + " " + rows.at(r, "S"));
        // A typed limit is named in the rows by its text as given, unit included, so the names
        // looked for have to match the command line. At 800 rev/min and 0.01 cm/rev the time is
        // 100 / 80 = 1.25 min and breaks this limit; at 1000 rev/min it is 1 min and keeps it.
        EXPECT_EQ(has(rows.at(r, "violated"), "time<=1.2"), !(floatOf(rows.at(r, "time")) <= 1.2F));
        EXPECT_EQ(has(rows.at(r, "violated"), "coolantTotal<=400l"), !(floatOf(rows.at(r, "coolantTotal")) <= 400));
    }
    // The least time is the greatest feed rate, the same point.
    const std::vector<std::string> point{"--allow-warnings", "--columns", "Np,S"};
    // The depth is the same for the whole grid and the time is depth over feed rate, so ordering
    // by least time and by greatest feed rate is the same ordering. Columns of speed and feed
    // alone let the two outputs be compared whole.
    const ProcessResult byTime = runStudy(with(grid, with({"--best", "min:time"}, point)));
    const ProcessResult byFeedRate = runStudy(with(grid, with({"--best", "max:vf"}, point)));
    ASSERT_EQ(byTime.exitStatus, 0) << byTime.errors;
    EXPECT_EQ(byTime.output, byFeedRate.output);
    // Over a box of the speed the longest time is at its slowest corner.
    const ProcessResult box = runStudy({"--drill",
                                        drill(),
                                        "--speed",
                                        "1000",
                                        "--feed",
                                        "0.01",
                                        "--pressure",
                                        "50",
                                        "--depth",
                                        "100",
                                        "--limit",
                                        "time<=1.2min",
                                        "--tolerance",
                                        "Np=±10%",
                                        "--format",
                                        "csv"});
    ASSERT_EQ(box.exitStatus, 0) << box.errors;
    const Csv worst(box.output);
    // The slowest speed in the box is 1000 less 10 %, 900 rev/min; at 0.1 mm/rev that is 90 mm/min
    // and 1.11 min, still within 1.2. The product is taken in float and the division in double:
    // the comparison is exact, so a different order of rounding could fail it.
    EXPECT_EQ(floatOf(worst.at(0, "time.worst")), static_cast<float>(100 / static_cast<double>(0.1F * 900)));
}

// The spindle's chart, as SVG and as text: the machine's name, every
// point in both panels, the best one marked.
TEST_F(ShopFloor, ThePowerCurveChart) {
    const std::string svg = folder().file("spindle.svg");
    const std::vector<std::string> study{"--drill",
                                         drill(),
                                         "--machine",
                                         machine(),
                                         "--speed",
                                         "400:2800:400",
                                         "--feed",
                                         "0.005:0.02:0.005",
                                         "--pressure",
                                         "50",
                                         "--best",
                                         "max:vf",
                                         "--power-curve"};
    // With the chart sent to a file, the rows still go to the standard output, where the check for
    // the best row finds them.
    const ProcessResult drawn = runStudy(with(study, {"--plot", svg}));
    ASSERT_EQ(drawn.exitStatus, 0) << drawn.errors;
    const std::string chart = testing::fileContents(svg);
    EXPECT_NE(chart.find("<title>Spindle: BTA 1</title>"), std::string::npos);
    // One cross for the one best point (two strokes), a dot for every point.
    std::size_t dots = 0;
    // The next search starts one character past the last hit; started at the hit itself it would
    // find the same circle for ever.
    for (std::size_t at = chart.find("<circle"); at != std::string::npos; at = chart.find("<circle", at + 1)) ++dots;
    EXPECT_EQ(dots, 2 * 7 * 4U);  // each point in both panels
    // The best row is written as without the chart.
    EXPECT_NE(drawn.output.find("true"), std::string::npos);

    // Here the chart itself goes to the standard output, as text.
    const ProcessResult text = runStudy(with(study, {"--plot", "-"}));
    ASSERT_EQ(text.exitStatus, 0) << text.errors;
    // A search backwards that may start no later than position 0 matches at the very beginning or
    // not at all, so the title has to be the first line.
    EXPECT_EQ(text.output.rfind("Spindle: BTA 1\n", 0), 0U) << text.output;
    EXPECT_NE(text.output.find("✱"), std::string::npos);
    // The label of the torque panel, showing that the second panel is drawn as well.
    EXPECT_NE(text.output.find("M, kG·cm"), std::string::npos);
    // Without a terminal it is 80 characters wide: the last speed's label
    // ends at the edge instead of wrapping onto a line of its own.
    std::istringstream lines(text.output);
    for (std::string line; std::getline(lines, line);) {
        // Counts characters, not bytes: in UTF-8 each byte after a character's first has 10 as its
        // top two bits and is left out. The "·" of "kG·cm" is two bytes and counts once, the "✱"
        // is three and counts once.
        const auto characters = std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
        EXPECT_LE(characters, 80) << line;
    }
    // The axis ends at 3000 although the last speed studied is 2800, and the line break right
    // after the label shows that nothing follows it.
    EXPECT_NE(text.output.find(" 3000\n"), std::string::npos) << text.output;
}

TEST_F(ShopFloor, WhatCannotBeUsedIsRefused) {
    // The message is a std::string and not a literal because some messages contain the scratch
    // folder's path, known only when the test runs.
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    write(folder().file("bad.toml"), "[spindle]\npower = \"11 hp\"\nbase-speed = 1000\n");
    const std::string bad = folder().file("bad.toml");
    // Each case goes wrong at one particular check, so the options that earlier checks need are
    // given. The case of --power-curve with --map, for one, also has a machine with a power and a
    // --plot; otherwise it would be refused for lacking those.
    const std::vector<Case> cases{
        {{"--holes", "3"}, "--holes: the holes of a depth; give --depth"},
        {{"--depth", "-3"}, "--depth: '-3' is not a depth above 0"},
        {{"--depth", "3bar"}, "--depth: 'bar' is not a unit of a length; give mm, cm or in"},
        {{"--depth", "30", "--holes", "0"}, "--holes: '0' is not a whole number from 1 to 1000000000"},
        {{"--columns", "Np,timeTotal", "--depth", "30"}, "is a figure of all the holes; give --depth and --holes"},
        {{"--machine", bad}, "'" + bad + "':2:9: spindle.power: 'hp' is not a unit of it; give kW"},
        {{"--machine", folder().file("none.toml")}, "cannot open '" + folder().file("none.toml") + "'"},
        {{"--machine", ""}, "--machine: an empty name names no profile"},
        {{"--limit", "time<=2"}, "--limit: 'time<=2': 'time' is a figure of the hole; give --depth"},
        {{"--power-curve", "--plot", "-"}, "--power-curve: the chart of a spindle; give --machine with a power"},
        {{"--power-curve", "--machine", machine()}, "--power-curve is a chart: give --plot FILE.svg or --plot -"},
        {{"--power-curve", "--machine", machine(), "--plot", "-", "--map"}, "--power-curve: not with --map"},
        {{"--limit", "time<=2l", "--depth", "30"}, "--limit: 'time<=2l': 'l' is not a unit of time; give min"},
        {{"--best", "min:time", "--depth", "30", "--refine"}, "--refine: the best point is by time, a result"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The options in front are a complete study that runs by itself, so a refusal comes from
        // what the case adds.
        const ProcessResult run =
            runStudy(with({"--drill", drill(), "--speed", "1000", "--feed", "0.01", "--pressure", "50"}, c.args));
        // Status 2 is a command line that cannot be used, as distinct from the 3 of a study that
        // finds no best point.
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
}

}  // namespace
}  // namespace drill
