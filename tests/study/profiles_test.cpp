// Machine and drill profiles: their files read (the good ones, and each
// kind of bad one refused at its place), the spindle's power and torque
// against hand values below and above the base speed and along a curve,
// the machine's limits at points, and the places a bare name is looked
// for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "machine_limits.h"
#include "point_calculation.h"
#include "profile_file.h"
#include "profile_places.h"
#include "support/example_inputs.h"
#include "support/piece_reader.h"
#include "usage_error.h"

namespace drill::study {
namespace {

// The quoted name given here is what each refusal begins with, so the expected messages of the bad
// machine files open with 'bta.toml' and a line and column. A refusal passes out of this helper as
// a UsageError; the tests of good files let it fail them.
MachineProfile machineOf(const std::string& text) {
    testing::PieceReader bytes(text, 7);
    return readMachineProfile("'bta.toml'", bytes);
}

// The counterpart for drill files, under a name of its own: the refusals expected of a drill
// profile begin with 'bta20.toml'.
DrillProfile drillOf(const std::string& text) {
    testing::PieceReader bytes(text);
    return readDrillProfile("'bta20.toml'", bytes);
}

// Shared by the reading test and by two tests of the limits, which repeat its figures by hand (11
// kW, 0.85, 1000 rev/min, and bounds such as 1500N). Change a figure here and those must change
// too. Leaving a key out would also shift the positions at which the limits are picked.
const char* const kExample = R"(name = "BTA 1"
[spindle]
speed = "50:3000"      # rev/min
power = 11             # kW available from base-speed up
base-speed = 1000      # rev/min; below it the torque is constant
efficiency = 0.85
[axis]
thrust = 1500          # N, the feed drive's largest force
feed-rate = 2000       # mm/min
[coolant]
pressure = 80          # bar
flow = 60              # l/min
)";

TEST(MachineProfile, TheExampleIsReadWithEveryFigure) {
    const MachineProfile m = machineOf(kExample);
    EXPECT_EQ(m.name, "BTA 1");
    // An ASSERT rather than an EXPECT, because the lines below dereference these optionals: a
    // missing figure must end the test here.
    ASSERT_TRUE(m.lowest && m.highest && m.spindle && m.thrust && m.feedRate && m.pressure && m.flow);
    EXPECT_EQ(m.lowest->value, 50);
    EXPECT_EQ(m.highest->value, 3000);
    EXPECT_EQ(m.spindle->power, 11);
    EXPECT_EQ(m.spindle->baseSpeed, 1000);
    EXPECT_EQ(m.spindle->efficiency, 0.85);
    EXPECT_TRUE(m.spindle->curve.empty());
    // The file gives a bare 1500, yet the text kept has the unit attached. The same form, 1500N,
    // is what a limit written by hand takes further down.
    EXPECT_EQ(m.thrust->text, "1500N");
    EXPECT_EQ(m.feedRate->value, 2000);
    EXPECT_EQ(m.pressure->text, "80bar");
    EXPECT_EQ(m.flow->value, 60);
}

TEST(MachineProfile, FiguresMayCarryTheirUnits) {
    // The curve mixes bare numbers with a text that carries its unit, so both forms must be
    // accepted within one list.
    const MachineProfile m = machineOf(R"([spindle]
curve = [[50, 0.55], [1000, 11.0], [3000, "11 kW"]]
[axis]
thrust = "152.95 kG"
[coolant]
pressure = "8 MPa"
flow = "1000 cm3/s"
)");
    ASSERT_TRUE(m.spindle && m.thrust && m.pressure && m.flow);
    EXPECT_EQ(m.spindle->curve.size(), 3U);
    EXPECT_EQ(m.spindle->efficiency, 1);  // not given: all of it reaches the tool
    // 152.95 kG at 9.80665 N each is about 1499.93 N. The value is converted while the text below
    // keeps the figure and unit as written, less the space.
    EXPECT_NEAR(m.thrust->value, 152.95 * 9.80665, 1e-9);
    EXPECT_EQ(m.thrust->text, "152.95kG");
    // 8 MPa at 10 bar each is 80 bar; likewise 1000 cm3/s is one litre a second, or 60 l/min. The
    // small tolerance allows for rounding in the conversion.
    EXPECT_NEAR(m.pressure->value, 80, 1e-9);
    EXPECT_NEAR(m.flow->value, 60, 1e-9);
}

// Each kind of bad file, with the place and the key its message names.
TEST(MachineProfile, ABadFileIsRefusedAtItsPlace) {
    struct Case {
        const char* text;
        const char* message;  // the start of the refusal
    };
    // Lines and columns count from 1. An unknown key is placed at the key itself, a bad figure at
    // its value: in "power = -11" the value starts at column 9. In the curve whose speeds fall
    // back, column 31 is the bracket opening the third pair, [900, 11], the first that breaks the
    // order.
    const std::vector<Case> cases{
        {"name = \"x\"\nspeed = 3000\n", "'bta.toml':2:1: 'speed' is not a key of a machine profile"},
        {"[spindle]\npower = 11\nbase-speed = 1000\ntorque = 5\n", "'bta.toml':4:1: 'spindle.torque' is not a key"},
        {"[spindle]\npower = \"11 hp\"\nbase-speed = 1000\n",
         "'bta.toml':2:9: spindle.power: 'hp' is not a unit of it; give kW"},
        {"[axis]\nthrust = \"1500 kW\"\n", "'bta.toml':2:10: axis.thrust: 'kW' is not a unit of it; give N or kG"},
        {"[coolant]\npressure = \"80 N\"\n", "'bta.toml':2:12: coolant.pressure: 'N' is not a unit of it; give"},
        {"[spindle]\npower = -11\nbase-speed = 1000\n", "'bta.toml':2:9: spindle.power: '-11' is not above 0"},
        {"[axis]\nfeed-rate = 0\n", "'bta.toml':2:13: axis.feed-rate: '0' is not above 0"},
        {"[spindle]\npower = 11\nbase-speed = 1000\nefficiency = 1.2\n",
         "'bta.toml':4:14: spindle.efficiency: '1.2' is not a number in (0, 1]"},
        {"[spindle]\npower = 11\nbase-speed = 1000\nefficiency = 0\n",
         "'bta.toml':4:14: spindle.efficiency: '0' is not"},
        {"[spindle]\nspeed = \"3000:50\"\n",
         "'bta.toml':2:9: spindle.speed: '3000:50': the lowest speed is above the highest"},
        {"[spindle]\nspeed = \"50-3000\"\n", "'bta.toml':2:9: spindle.speed: '50-3000' is not LOW:HIGH"},
        {"[spindle]\nspeed = \"abc:3000\"\n", "'bta.toml':2:9: spindle.speed: 'abc' is not a number"},
        {"[spindle]\nspeed = \"50:3000 kW\"\n",
         "'bta.toml':2:9: spindle.speed: 'kW' is not a unit of it; give rev/min"},
        {"[spindle]\ncurve = [[50, 1], [1000, 11], [900, 11]]\n",
         "'bta.toml':2:31: spindle.curve: the speeds of the curve do not increase"},
        {"[spindle]\ncurve = [[50, 1, 2]]\n", "'bta.toml':2:10: spindle.curve: is not a list of [speed, power] pairs"},
        {"[spindle]\ncurve = [[50, 1]]\npower = 11\n", "'bta.toml':3:9: spindle.power: give spindle.power and"},
        {"[spindle]\npower = 11\n", "'bta.toml':2:9: spindle.power: give spindle.base-speed too"},
        // The parser's own words, which name the key.
        {"[axis]\nthrust = 1500\nthrust = 1600\n",
         "'bta.toml':3:10: cannot be read as TOML: Error while parsing key-value pair: cannot redefine existing "
         "integer 'thrust'"},
        {"speed 3000\n", "'bta.toml':1:"},
        {"name = 5\n", "'bta.toml':1:8: name: is a text"},
        {"axis = 5\n", "'bta.toml':1:8: axis: is a section"},
        {"[axis]\nthrust = true\n", "'bta.toml':2:10: axis.thrust: is not a number or a text"},
        {"[axis]\nthrust = \"lots\"\n", "'bta.toml':2:10: axis.thrust: 'lots' is not a number"},
    };
    for (const Case& c : cases) {
        // All the cases share the same assertions, so the input is traced to tell which one
        // failed.
        SCOPED_TRACE(c.text);
        try {
            (void)machineOf(c.text);
            // Reached when the bad file was accepted without a throw. It records a failure and
            // lets the remaining cases run.
            ADD_FAILURE() << "read";
        } catch (const UsageError& e) {
            // Searching backwards from position 0 can match at the very start and nowhere else, so
            // this tests a prefix. An expected message may therefore stop early, leaving the rest
            // of the wording free to change.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0U) << e.what();
        }
    }
}

// The power a rated spindle has at the tool, by hand: 11 kW × 0.85 from
// the base speed up, in proportion to the speed below it; the torque the
// power over 2π·n/60.
TEST(SpindlePower, RatingBelowAndAboveTheBaseSpeed) {
    // An empty curve, so the rating applies: 11 kW from 1000 rev/min up, of which 0.85 reaches the
    // tool.
    const SpindlePower s{{}, 11, 1000, 0.85};
    struct Case {
        double speed;
        double kW;
    };
    // At 250 rev/min a quarter of 9.35 kW is left, 2.3375; from 1000 up the power stays at 9.35.
    for (const Case& c : std::vector<Case>{{250, 2.3375}, {500, 4.675}, {1000, 9.35}, {2000, 9.35}, {3000, 9.35}}) {
        SCOPED_TRACE(c.speed);
        EXPECT_NEAR(availablePower(s, c.speed), c.kW, 1e-12);
        EXPECT_NEAR(availableTorque(s, c.speed), c.kW * 1000 / (2 * std::numbers::pi * c.speed / 60), 1e-9);
    }
    // Constant torque below the base speed: 89.29 N·m.
    EXPECT_NEAR(availableTorque(s, 250), availableTorque(s, 1000), 1e-9);
    // At standstill power over angular speed would be 0/0, so the torque has to come from the
    // constant part instead, while the power is plainly 0.
    EXPECT_NEAR(availableTorque(s, 0), availableTorque(s, 1000), 1e-9);
    EXPECT_EQ(availablePower(s, 0), 0);
}

TEST(SpindlePower, CurveBetweenAndBeyondItsPoints) {
    // With a curve given, the rated power and base speed are left at 0 and must not matter. The
    // efficiency of 0.5 halves each figure read from the curve.
    const SpindlePower s{{{100, 1}, {1000, 10}, {2000, 12}}, 0, 0, 0.5};
    struct Case {
        double speed;
        double kW;  // at the tool
    };
    // At 550, halfway from 100 to 1000, the curve gives 1 + 9/2 = 5.5 kW, hence 2.75 at the tool.
    // At 50, half the first point's speed, it gives half its power, 0.5, hence 0.25.
    for (const Case& c : std::vector<Case>{{50, 0.25},  // constant torque below the first point
                                           {100, 0.5},
                                           {550, 2.75},
                                           {1500, 5.5},
                                           {2000, 6},
                                           {4000, 6}}) {  // the last power above the last point
        SCOPED_TRACE(c.speed);
        EXPECT_NEAR(availablePower(s, c.speed), c.kW, 1e-12);
    }
}

// The machine's limits at the worked example's point and at others: the
// power limit against the hand value of the spindle's power at each speed.
PointOutcome pointAt(double speed, double feed) {
    // Speed and feed replace those of the worked example; the other inputs stay, so points made
    // here differ in nothing else.
    CalculationInputs inputs = testing::workedExamplePoint();
    inputs.initial.Np = testing::typed(speed);
    inputs.initial.S = testing::typed(feed);
    return calculateFirstOfRun(inputs);
}

TEST(MachineLimits, NamedAndJudgedAtEachPointsSpeed) {
    // The order matters as well as the names: this test and the one on constant limits pick limits
    // by position. The speed range yields two entries, its lowest and its highest.
    const std::vector<Limit> limits = machineLimits(machineOf(kExample), Units::Own);
    std::vector<std::string> names(limits.size());
    std::transform(limits.begin(), limits.end(), names.begin(), [](const Limit& l) { return l.text; });
    EXPECT_EQ(names,
              (std::vector<std::string>{"machine.speed",
                                        "machine.speed",
                                        "machine.power",
                                        "machine.torque",
                                        "machine.thrust",
                                        "machine.feed-rate",
                                        "machine.pressure",
                                        "machine.flow"}));
    const Limit& power = limits[2];
    const Limit& torque = limits[3];
    // Two speeds below the base speed, one at it and two above, so both branches of the spindle's
    // power are met.
    for (const double speed : {400.0, 800.0, 1000.0, 1600.0, 2500.0}) {
        SCOPED_TRACE(speed);
        const PointOutcome point = pointAt(speed, 0.01);
        ASSERT_FALSE(point.faulted);
        // At 400 rev/min this is 9.35 × 0.4 = 3.74 kW; from 1000 up the min holds it at 9.35.
        const double byHand = 11 * 0.85 * std::min(speed, 1000.0) / 1000;
        // The bound is compared exactly, so the hand value is worked in double and rounded to
        // float once, at the end.
        EXPECT_EQ(boundAt(power, point), Ext(Real::fromFloat(static_cast<float>(byHand))));
        // The factor 1000 turns kW into W, and dividing by 0.0980665 turns N·m into kG·cm: 89.29
        // N·m becomes about 910.5 at each speed up to the base speed.
        const double torqueByHand = byHand * 1000 / (2 * std::numbers::pi * speed / 60) / 0.0980665;
        EXPECT_EQ(boundAt(torque, point), Ext(Real::fromFloat(static_cast<float>(torqueByHand))));
        // Kept exactly where the point's power is within that.
        const double Pc = static_cast<double>(heldValue(Column::Pc, point)->value());
        // Both sides are narrowed to float before comparing, so that a difference too small for a
        // float cannot make the expected verdict differ from the limit's own.
        EXPECT_EQ(keeps(power, point), static_cast<float>(Pc) <= static_cast<float>(byHand));
    }
}

TEST(MachineLimits, ThePowerLimitBitesBelowTheBaseSpeedFirst) {
    // A spindle of 1 kW from 1000 rev/min: the worked example's drill at a
    // feed whose power fits at 1000 rev/min but not far below it, where the
    // spindle has less.
    const std::vector<Limit> limits = machineLimits(machineOf("[spindle]\npower = 1\nbase-speed = 1000\n"), Units::Own);
    // This profile gives no speed range, so the power limit comes first here, not third as in the
    // full example.
    const Limit& power = limits[0];
    const PointOutcome fast = pointAt(1000, 0.01);
    const PointOutcome slow = pointAt(100, 0.01);
    ASSERT_FALSE(fast.faulted || slow.faulted);
    const double PcFast = static_cast<double>(heldValue(Column::Pc, fast)->value());
    const double PcSlow = static_cast<double>(heldValue(Column::Pc, slow)->value());
    // The expected verdict is derived from the point's own Pc. No efficiency is given, so the
    // bound is the full 1 kW at 1000 rev/min and 1 × 100/1000 = 0.1 kW at 100.
    EXPECT_EQ(keeps(power, fast), PcFast <= 1);
    EXPECT_EQ(keeps(power, slow), PcSlow <= 0.1);
}

TEST(MachineLimits, ConstantOnesAreTheLimitsTheirFiguresWouldBe) {
    const std::vector<Limit> limits = machineLimits(machineOf(kExample), Units::Own);
    struct Case {
        std::size_t at;
        const char* limit;
    };
    // Positions 2 and 3, power and torque, are left out: their bounds depend on the point's speed,
    // so no fixed limit text equals them.
    for (const Case& c : std::vector<Case>{{0, "Np>=50"},
                                           {1, "Np<=3000"},
                                           {4, "YT<=1500N"},
                                           {5, "vf<=2000"},
                                           {6, "p<=80bar"},
                                           {7, "Qsoz<=60l/min"}}) {
        SCOPED_TRACE(c.limit);
        const Limit given = parseLimit(c.limit, Units::Own);
        // Column, direction and bound must agree exactly with the parsed limit. The text is not
        // compared, since a profile's limit goes by its key, such as machine.thrust.
        EXPECT_EQ(limits[c.at].column, given.column);
        EXPECT_EQ(limits[c.at].atMost, given.atMost);
        EXPECT_EQ(limits[c.at].bound, given.bound);
    }
}

TEST(DrillProfile, InputsAndTolerances) {
    // A drill's figures are held as texts, one slot for each input column, rather than as
    // converted numbers.
    const DrillProfile d = drillOf(R"(name = "BTA 20"
diameter = 20
outer-angle = 18.5
inner-angle = "20 deg"
offset = "0.2in"
rake = 0
[tolerance]
diameter = "±0.02"
)");
    EXPECT_EQ(d.name, "BTA 20");
    EXPECT_EQ(d.values[static_cast<std::size_t>(Column::Dc)], "20");
    EXPECT_EQ(d.values[static_cast<std::size_t>(Column::phiOuter)], "18.5");
    // The space before the unit is dropped, and the unit is kept: neither these degrees nor the
    // inches below are converted on reading.
    EXPECT_EQ(d.values[static_cast<std::size_t>(Column::phiInner)], "20deg");
    EXPECT_EQ(d.values[static_cast<std::size_t>(Column::m)], "0.2in");
    // An input the file does not give leaves its slot empty, which differs from a given 0 such as
    // the rake.
    EXPECT_FALSE(d.values[static_cast<std::size_t>(Column::Np)]);
    // The key diameter is turned into its column's symbol, making a complete tolerance text of the
    // form Dc=±0.02.
    EXPECT_EQ(d.tolerances, std::vector<std::string>{"Dc=±0.02"});
}

TEST(DrillProfile, ABadFileIsRefusedAtItsPlace) {
    struct Case {
        const char* text;
        const char* message;
    };
    // A diameter must be one number: a range such as 20:30:1 is refused at the value, column 12.
    // The tolerance without its ± is refused with words that begin with --tolerance, after the
    // file's place and key.
    const std::vector<Case> cases{
        {"speed = 1000\n", "'bta20.toml':1:1: 'speed' is not a key of a drill profile"},
        {"diameter = \"20 bar\"\n", "'bta20.toml':1:12: diameter: '20 bar' is not a value of Dc; give mm"},
        {"diameter = \"20:30:1\"\n", "'bta20.toml':1:12: diameter: '20:30:1' is not a number"},
        {"[tolerance]\ndiameter = \"0.02\"\n", "'bta20.toml':2:12: tolerance.diameter: --tolerance:"},
        {"[tolerance]\nfeed = \"±1%\"\n", "'bta20.toml':2:1: 'tolerance.feed' is not a key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            (void)drillOf(c.text);
            ADD_FAILURE() << "read";
        } catch (const UsageError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0U) << e.what();
        }
    }
}

TEST(ProfilePlaces, ABareNameIsLookedForInTheFoldersInTurn) {
    // The .toml ending or a separator is enough to make the name a path. The second argument says
    // whether Windows rules hold; without them a backslash is an ordinary character, so a\bta
    // stays a bare name.
    EXPECT_TRUE(namesProfileFile("bta.toml", false));
    EXPECT_TRUE(namesProfileFile("./bta", false));
    EXPECT_FALSE(namesProfileFile("bta", false));
    EXPECT_FALSE(namesProfileFile("a\\bta", false));
    EXPECT_TRUE(namesProfileFile("a\\bta", true));

    // The empty entry between the two colons is skipped, and the slash ending /shop/b/ is not
    // doubled. While a configuration folder is set, the home folder adds no place.
    ProfileFolders posix{false, "/shop/a::/shop/b/", "/cfg", "/home/u"};
    EXPECT_EQ(profilePlaces("bta20", ProfileKind::Drill, posix),
              (std::vector<std::string>{
                  "/shop/a/drills/bta20.toml", "/shop/b/drills/bta20.toml", "/cfg/drillcalc/drills/bta20.toml"}));
    // With the list and the configuration folder both unset, the home folder's .config takes over.
    // The kind now asked for picks the machines folder instead of drills.
    posix.profiles.reset();
    posix.configHome.reset();
    EXPECT_EQ(profilePlaces("lathe", ProfileKind::Machine, posix),
              std::vector<std::string>{"/home/u/.config/drillcalc/machines/lathe.toml"});
    // The list is split at semicolons here, so the colon after a drive letter stays part of its
    // path.
    const ProfileFolders windows{true, "C:\\shop;D:\\more\\", "C:\\Users\\u\\AppData\\Roaming", std::nullopt};
    EXPECT_EQ(profilePlaces("bta20", ProfileKind::Drill, windows),
              (std::vector<std::string>{"C:\\shop\\drills\\bta20.toml",
                                        "D:\\more\\drills\\bta20.toml",
                                        "C:\\Users\\u\\AppData\\Roaming\\drillcalc\\drills\\bta20.toml"}));
    // With no folder known there is nowhere to look, and the result is an empty list rather than a
    // guess at the current folder.
    EXPECT_TRUE(profilePlaces("bta20", ProfileKind::Drill, ProfileFolders{}).empty());
}

}  // namespace
}  // namespace drill::study
