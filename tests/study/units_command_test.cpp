// Values that carry their units, through the built program's study command: every input in its own unit, its SI unit
// and the others it takes, whatever --units says; cutting speeds and feed rates formed into each point's spindle speed
// and feed; units in an input file's header; numbers of any length; and what is refused, by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/csv_rows.h"
#include "support/real_values.h"
#include "support/scratch_folder.h"
#include "support/study_options.h"
#include "support/subprocess.h"
#include "typed_value.h"

namespace drill {
namespace {

using testing::bits;
using testing::Csv;
using testing::setting;
using testing::with;
using testing::workedExampleOptions;

using CalcRun = testing::ProcessResult;

CalcRun calc(const std::vector<std::string>& args) { return testing::runStudy(args); }

// The stored inputs of every row.  The rows write a stored value as the
// shortest text that reads back as it: in the program's units the float's
// own, in SI units one that gives the float when converted as a typed SI
// value is (bar by 0.980665, mm/rev by 10).
struct StoredInputs {
    Csv csv;
    bool si;
    std::size_t rows() const { return csv.rows.size(); }
    Real at(std::size_t row, const std::string& column) const {
        const double factor = !si ? 1 : column == "p" ? 0.980665 : column == "S" ? 10 : 1;
        return *study::storeTyped(csv.at(row, column), factor);
    }
};

StoredInputs storedInputs(const std::vector<std::string>& args) {
    const CalcRun run = calc(with(args, {"--format", "csv", "--columns", "Np,Dc,phiOuter,m,p,S,Tstr"}));
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    const bool si = std::find(args.begin(), args.end(), "si") != args.end();
    return StoredInputs{Csv(run.output.empty() ? std::string("-\r\n") : run.output), si};
}

// A typed number, and a value stored, with the program's own arithmetic.
Ext x(const char* text) {
    setUpArithmeticEnvironment();
    return *study::typedNumber(text);
}
Real stored(Ext v) { return storeAsReal(v); }

TEST(ValuesWithUnits, StoreAsTheirOwnUnitsTypedWouldOrTheirConversionOnce) {
    struct Case {
        std::vector<std::string> options;  // on the worked example
        const char* column;
        Real expected;
    };
    const std::vector<Case> cases = {
        // The pressure: its own unit, bar and MPa (what the rows write in
        // SI), and psi; a bare number in bar with --units si.
        {{"--pressure", "50kG/cm2"}, "p", stored(Ext(50))},
        {{"--pressure", "50kgf/cm2", "--units", "si"}, "p", stored(Ext(50))},
        {{"--pressure", "50bar"}, "p", stored(Ext(50) / Ext(0.980665))},
        {{"--pressure", "50", "--units", "si"}, "p", stored(Ext(50) / Ext(0.980665))},
        {{"--pressure", "5MPa"}, "p", stored(Ext(5) / Ext(0.0980665))},
        {{"--pressure", "700psi"}, "p", stored(Ext(700) * Ext(0.07030695796391592))},
        // The feed: cm/rev, mm/rev (its SI unit), in/rev.
        {{"--feed", "0.1mm/rev"}, "S", stored(x("0.1") / Ext(10))},
        {{"--feed", "0.1", "--units", "si"}, "S", stored(x("0.1") / Ext(10))},
        {{"--feed", "0.01cm/rev", "--units", "si"}, "S", stored(x("0.01"))},
        {{"--feed", "0.004in/rev"}, "S", stored(x("0.004") * Ext(2.54))},
        {{"--feed", "0.2 mm/rev"}, "S", stored(x("0.2") / Ext(10))},  // a blank before the unit
        // Lengths in mm, cm and inches; angles and temperatures.
        {{"--diameter", "0.75in"}, "Dc", stored(x("0.75") * Ext(25.4))},
        {{"--diameter", "2.5cm"}, "Dc", stored(x("2.5") * Ext(10))},
        {{"--offset", "5mm", "--units", "si"}, "m", stored(Ext(5))},
        {{"--outer-angle", "30deg"}, "phiOuter", stored(Ext(30))},
        {{"--chip-temp", "150degC"}, "Tstr", stored(Ext(150))},
        {{"--speed", "1000rpm"}, "Np", stored(Ext(1000))},
        {{"--speed", "1000rev/min", "--units", "si"}, "Np", stored(Ext(1000))},
        // Numbers of any length: a double's every digit, 25 digits.
        {{"--feed", "0.009812317788600922"}, "S", stored(x("0.009812317788600922"))},
        {{"--feed", "0.01000000000000000000000000001"}, "S", stored(x("0.01"))},
        {{"--feed", "1000000000000000000000000e-26mm/rev"}, "S", stored(x("0.01") / Ext(10))},
    };
    for (const Case& c : cases) {
        std::string label;
        for (const auto& o : c.options) label += o + " ";
        const StoredInputs inputs = storedInputs(setting(workedExampleOptions(), c.options));
        ASSERT_EQ(inputs.rows(), 1u) << label;
        EXPECT_EQ(bits(inputs.at(0, c.column)), bits(c.expected)) << label << inputs.csv.at(0, c.column);
    }
}

TEST(ValuesWithUnits, ListsAndRangesTakeUnitsAfterTheStepOrOnEachPart) {
    const std::vector<std::vector<std::string>> sameFeeds = {
        {"--feed", "0.05:0.15:0.05mm/rev"},
        {"--feed", "0.05mm/rev:0.15mm/rev:0.05mm/rev"},
        {"--feed", "0.05mm/rev,0.1mm/rev,0.15mm/rev"},
        {"--feed", "0.05mm/rev,0.01cm/rev,0.15mm/rev"},
        {"--feed", "0.05:0.15:0.05", "--units", "si"},
    };
    std::vector<std::string> expected;
    for (const char* mm : {"0.05", "0.1", "0.15"}) expected.push_back(std::to_string(bits(stored(x(mm) / Ext(10)))));
    for (const auto& options : sameFeeds) {
        const StoredInputs inputs = storedInputs(setting(workedExampleOptions(), options));
        std::vector<std::string> got;
        for (std::size_t r = 0; r < inputs.rows(); ++r) got.push_back(std::to_string(bits(inputs.at(r, "S"))));
        EXPECT_EQ(got, expected) << options[1];
    }
}

// Np = 1000·vc/(π·Dc) on each drill diameter, S = vf/Np at each spindle
// speed: in extended precision, stored once.
TEST(ValuesWithUnits, CuttingSpeedsAndFeedRatesFormEachPointsSpindleSpeedAndFeed) {
    const StoredInputs inputs =
        storedInputs(setting(workedExampleOptions(),
                             {"--speed", "80m/min,500rpm", "--diameter", "10,20", "--feed", "100mm/min,0.01cm/rev"}));
    ASSERT_EQ(inputs.rows(), 8u);
    const Ext pi = x("3.14159265358979323846264338327950288");
    std::size_t row = 0;
    for (const bool cutting : {true, false}) {
        for (const int Dc : {10, 20}) {
            const Real Np = cutting ? stored(Ext(1000) * Ext(80) / (pi * Ext(Dc))) : stored(Ext(500));
            for (const bool rate : {true, false}) {
                const Real S = rate ? stored(Ext(100) / (Ext(Np) * 10)) : stored(x("0.01"));
                EXPECT_EQ(bits(inputs.at(row, "Np")), bits(Np)) << row;
                EXPECT_EQ(bits(inputs.at(row, "S")), bits(S)) << row;
                ++row;
            }
        }
    }
    // The shop-floor columns give the typed figures back.
    const CalcRun run =
        calc(with(setting(workedExampleOptions(), {"--speed", "262.4671916ft/min", "--feed", "4in/min"}),
                  {"--format", "csv", "--columns", "vc,vf"}));
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const Csv shop(run.output);
    EXPECT_NEAR(shop.real(0, "vc").value(), 80, 1e-4);
    EXPECT_NEAR(shop.real(0, "vf").value(), 101.6, 1e-4);
}

TEST(ValuesWithUnits, AnInputFilesHeaderGivesItsColumnsUnits) {
    const testing::ScratchFolder scratch("units");
    const std::string file = scratch.file("points.csv");
    std::ofstream(file) << "Np[rpm],Dc[in],p[bar],S[mm/rev],Temp[degC]\n1000,0.75,50,0.1,900\n";
    const std::vector<std::string> others = {
        "--outer-angle", "30", "--inner-angle", "20", "--offset", "5", "--rake", "0", "--input", file};
    const StoredInputs fromFile = storedInputs(others);
    const StoredInputs fromOptions = storedInputs(
        setting(workedExampleOptions(),
                {"--speed", "1000", "--diameter", "0.75in", "--pressure", "50bar", "--feed", "0.1mm/rev"}));
    EXPECT_EQ(fromFile.csv.rows, fromOptions.csv.rows);
    // The header's unit holds whatever --units says; a bare column is in
    // the units --units gives.
    std::ofstream(file) << "Np,Dc,p,S[cm/rev]\n1000,20,50,0.01\n";
    const StoredInputs si = storedInputs(with(others, {"--units", "si"}));
    EXPECT_EQ(bits(si.at(0, "S")), bits(stored(x("0.01"))));
    EXPECT_EQ(bits(si.at(0, "p")), bits(stored(Ext(50) / Ext(0.980665))));
    // A cutting speed and a feed rate in the header are formed on each row
    // as the options form them: the spindle speed from the row's own drill
    // diameter, the feed from that speed.
    std::ofstream(file) << "Dc,Np[m/min],S[mm/min]\n20,80,100\n25,80,100\n";
    const StoredInputs formed = storedInputs({"--outer-angle",
                                              "30",
                                              "--inner-angle",
                                              "20",
                                              "--offset",
                                              "5",
                                              "--rake",
                                              "0",
                                              "--pressure",
                                              "50",
                                              "--input",
                                              file});
    const StoredInputs typed = storedInputs(
        setting(workedExampleOptions(), {"--speed", "80m/min", "--diameter", "20,25", "--feed", "100mm/min"}));
    EXPECT_EQ(formed.csv.rows, typed.csv.rows);
}

// A limit's value may carry its unit too: an input's, or a result's own or
// SI unit, whatever --units says.
TEST(ValuesWithUnits, LimitsTakeUnits) {
    const auto feeds = setting(workedExampleOptions(), "--feed", "0.005:0.015:0.005cm/rev");
    for (const std::vector<std::string>& limit : {std::vector<std::string>{"--limit", "S<=0.1mm/rev"},
                                                  std::vector<std::string>{"--limit", "S<=0.01cm/rev", "--units", "si"},
                                                  std::vector<std::string>{"--limit", "S <= 0.1 mm/rev"}}) {
        const CalcRun run = calc(with(with(feeds, limit), {"--format", "csv", "--columns", "S,withinLimits"}));
        ASSERT_EQ(run.exitStatus, 0) << run.errors;
        const Csv csv(run.output);
        ASSERT_EQ(csv.rows.size(), 3u);
        EXPECT_EQ(csv.at(0, "withinLimits") + csv.at(1, "withinLimits") + csv.at(2, "withinLimits"), "truetruefalse")
            << limit[1];
    }
    const CalcRun torque =
        calc(with(workedExampleOptions(), {"--limit", "M<=1N*m", "--format", "csv", "--columns", "M,violated"}));
    EXPECT_EQ(Csv(torque.output).at(0, "violated"), "M<=1N*m");
}

TEST(ValuesWithUnits, WhatIsRefusedIsNamed) {
    const testing::ScratchFolder scratch("refused");
    const std::string file = scratch.file("points.csv");
    std::ofstream(file) << "Np,S[m/min]\n1000,0.01\n";
    struct Case {
        std::vector<std::string> options;
        const char* says;
        std::vector<std::string> flags = {};
    };
    const std::vector<Case> cases = {
        {{"--pressure", "50kPa"},
         "--pressure: '50kPa': 'kPa' is not a unit of p; give kG/cm2, kgf/cm2, bar, MPa or psi"},
        {{"--diameter", "20mm/rev"}, "--diameter: '20mm/rev': 'mm/rev' is not a unit of Dc; give mm, cm or in"},
        {{"--outer-angle", "30\xC2\xB0"}, "is not a unit of phiOuter; give deg"},  // units are ASCII
        {{"--feed", "0.1,0.2mm/rev"}, "--feed: '0.1,0.2mm/rev' gives some values a unit and others none"},
        {{"--feed", "0.05mm/rev:0.2:0.05"}, "gives a unit to some of its parts: give it after the step"},
        {{"--feed", "0.5mm/rev:2cm/rev:0.5mm/rev"}, "has more than one unit"},
        {{"--feed", "0.05:0.2:0.05kPa"}, "'kPa' is not a unit of S"},
        {{"--speed", "80m/min", "--diameter", "0:20:10"},
         "Np: a cutting speed gives no spindle speed on a drill diameter Dc of 0"},
        {{"--speed", "3e38m/min", "--diameter", "1e-6"},
         "gives a spindle speed too large for the calculation's numbers"},
        {{"--speed", "-100:100:100", "--feed", "100mm/min"}, "S: a feed rate gives no feed at a spindle speed Np of 0"},
        {{"--speed", "1e-40m/min", "--feed", "1e30mm/min"}, "gives a feed too large for the calculation's numbers"},
        {{"--limit", "S<=0.1kPa"}, "--limit: 'S<=0.1kPa': 'kPa' is not a unit of S; give cm/rev, mm/rev or in/rev"},
        {{"--limit", "Temp<=900K"}, "--limit: 'Temp<=900K': 'K' is not a unit of Temp; give degC"},
        {{"--limit", "M<=5Nm"}, "'Nm' is not a unit of M; give kG*cm or N*m"},
        {{"--limit", "passes<=3x"}, "'x' is not a unit of passes, a pure number"},
        {{"--speed", "80m/min", "--best", "max:Np"},
         "--refine: Np is formed on each point from a cutting speed; give its own values to refine it",
         {"--refine"}},
        // A number of any length is a number; one too large says so.
        {{"--best", "max:S", "--round", "S=0.0010000000000000000001"},
         "--round: 'S=0.0010000000000000000001': '0.0010000000000000000001' has more than 18 significant digits"},
        {{"--speed", "1e400"}, "--speed: '1e400' is too large for the calculation's numbers"},
        {{"--speed", "1" + std::string(50, '0') + "rpm"}, "is too large for the calculation's numbers"},
        {{"--feed", "0.0500000000000000000001:0.2:0.05"},
         "cannot be stepped exactly: '0.0500000000000000000001' has more than 18 significant digits"},
        // The file names Np and S; its S column is in a unit S is not stored in.
        {{"--input", file},
         "points.csv':1:4: 'm/min' is not a unit of S's column; give cm/rev, mm/rev, in/rev, mm/min or in/min"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = workedExampleOptions();
        if (c.options.front() == "--input") args = testing::without(testing::without(args, "--speed"), "--feed");
        const CalcRun run = calc(with(setting(args, c.options), c.flags));
        EXPECT_EQ(run.exitStatus, 2) << c.says;
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << c.says << "\n" << run.errors;
    }
}

}  // namespace
}  // namespace drill
