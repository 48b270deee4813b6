// The study command through the built program: the same figures as the
// dialogue, the grid's order, faults, limits, the best point, the carried
// loss coefficient, the formats, an input file, SI units, the same output
// on any number of threads, and every usage error.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "number_format.h"
#include "program_flow.h"
#include "report_templates.h"
#include "support/csv_rows.h"
#include "support/file_contents.h"
#include "support/real_values.h"
#include "support/scratch_folder.h"
#include "support/scripted_console.h"
#include "support/study_options.h"
#include "support/subprocess.h"
#include "texts.h"
#include "typed_value.h"

namespace drill {
namespace {

using testing::Csv;
using testing::inputOptions;
using testing::ProcessResult;
using testing::runStudy;
using testing::setting;
using testing::split;
using testing::with;
using testing::without;
using testing::workedExampleOptions;

// The report lines of a dialogue, UTF-8: for every calculation its
// iteration line and its three value lines.
struct DialogueReport {
    std::string iteration, initialData, heat, results;
};

std::vector<DialogueReport> dialogueReports(const std::string& typed) {
    ScriptedConsole console(typed, Charset::Utf8);
    runProgram(console.console);
    const std::vector<std::string> lines = split(console.shown(), '\n');
    std::vector<DialogueReport> reports;
    const std::string initialHeader(texts::kInitialDataColumns.bytes(Charset::Utf8));
    const std::string heatHeader(texts::kHeatColumns.bytes(Charset::Utf8));
    const std::string resultsHeader(texts::kResultsColumns.bytes(Charset::Utf8));
    const std::string heading(texts::kInitialDataHeading.bytes(Charset::Utf8));
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        if (lines[i] == heading) reports.push_back({lines[i - 1], "", "", ""});
        if (reports.empty()) continue;
        if (lines[i] == initialHeader) reports.back().initialData = lines[i + 1];
        if (lines[i] == heatHeader) reports.back().heat = lines[i + 1];
        if (lines[i] == resultsHeader) reports.back().results = lines[i + 1];
    }
    return reports;
}

std::string valueLine(const NumberTemplate& tmpl, const std::vector<Real>& values) {
    std::string line;
    for (const Real v : values) line += formatNumber(tmpl, v);
    return line;
}

// The report the dialogue would print for row `row` of the study.
DialogueReport reportOf(const Csv& csv, std::size_t row) {
    auto r = [&](const char* c) { return csv.real(row, c); };
    return {valueLine(kIterationTemplate, {r("dTemp"), r("sigma")}),
            valueLine(kInitialDataTemplate, {r("Qsoz"), r("S"), r("Np"), r("Tstr"), r("p"), testing::typed(1)}),
            valueLine(kHeatTemplate, {r("QZ"), r("QZstr"), r("QZsoz")}),
            valueLine(kResultsTemplate, {r("YT"), r("Temp"), r("HeatNet"), r("M"), r("Mscaled")})};
}

void expectSameReport(const DialogueReport& dialogue, const DialogueReport& study, const std::string& label) {
    EXPECT_EQ(study.iteration, dialogue.iteration) << label;
    EXPECT_EQ(study.initialData, dialogue.initialData) << label;
    EXPECT_EQ(study.heat, dialogue.heat) << label;
    EXPECT_EQ(study.results, dialogue.results) << label;
}

// The same inputs typed into the dialogue and given to the study: the study's
// stored values print as the dialogue's report, field for field.
TEST(StudyCommand, GivesTheDialoguesFigures) {
    struct Case {
        const char* first;
        const char* second;
    };
    const std::vector<Case> cases = {
        {"1000,20,30,20,5,0", "50,.01"},        // three passes
        {"100,20,30,20,5,0", "10,.01"},         // one pass: the heat is carried away
        {"100,20,30,20,5,0", "50,.001"},        // a feed thinner than the edge layer
        {"1000,20,30,20,5,0", "0,0"},           // no feed, no pressure
        {"1500,20,118,25,5,-3", "50,.01"},      // odd angles
        {"20000,20,45,15,3,-5", "120,.05"},     // a fast spindle
        {"600,300,35,25,40,6", "80,.08"},       // a large drill: wide fields
        {"477.465,20,30,20,5,0", "50,1.5e-2"},  // resonance, a feed with an exponent
    };
    for (const auto& c : cases) {
        const std::string label = std::string(c.first) + " / " + c.second;
        const ProcessResult run = runStudy(with(inputOptions(c.first, c.second), {"--format", "csv"}));
        ASSERT_EQ(run.exitStatus, 0) << label << ": " << run.errors;
        const Csv csv(run.output);
        ASSERT_EQ(csv.rows.size(), 1u) << label;
        const auto reports = dialogueReports(std::string(c.first) + "\n" + c.second + "\n0\n");
        ASSERT_EQ(reports.size(), 1u) << label;
        expectSameReport(reports[0], reportOf(csv, 0), label);
    }
}

TEST(StudyCommand, TheHeaderNamesEveryColumn) {
    const ProcessResult run = runStudy(with(workedExampleOptions(), {"--format", "csv"}));
    EXPECT_EQ(run.output.substr(0, run.output.find('\r')),
              "Np,Dc,phiOuter,phiInner,m,Gam,p,S,Tstr,Qsoz,YT,M,QZ,QZstr,QZsoz,HeatNet,Temp,Mscaled,sigma,mu,"
              "lossCoef,dTemp,passes,vc,vf,Pc,MRR,error,location,warnings");
    const Csv csv(run.output);
    EXPECT_EQ(csv.at(0, "Tstr"), "100");  // as at the start of a dialogue
    EXPECT_EQ(csv.at(0, "passes"), "3");
    EXPECT_EQ(csv.at(0, "S"), "0.01");  // the shortest text of the stored 0.01
    EXPECT_EQ(csv.at(0, "error"), "");
}

// Rows in the order of the inputs, the last varying fastest; a range's
// points formed exactly in decimal.
TEST(StudyCommand, GridOrder) {
    const auto grid = setting(workedExampleOptions(),
                              {"--speed", "800,1000", "--feed", "0.005:0.015:0.005", "--chip-temp", "100,200"});
    const ProcessResult run = runStudy(with(grid, {"--format", "csv", "--columns", "Np,S,Tstr"}));
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    std::string rows;
    for (const auto& row : Csv(run.output).rows) rows += row[0] + " " + row[1] + " " + row[2] + "\n";
    EXPECT_EQ(rows,
              "800 0.005 100\n800 0.005 200\n800 0.01 100\n800 0.01 200\n800 0.015 100\n800 0.015 200\n"
              "1000 0.005 100\n1000 0.005 200\n1000 0.01 100\n1000 0.01 200\n1000 0.015 100\n1000 0.015 200\n");
}

// A point whose calculation faults is a row of its own; the others are
// computed, and the status says that something faulted.
TEST(StudyCommand, FaultRows) {
    const auto grid = setting(workedExampleOptions(), {"--diameter", "0,20", "--pressure", "-50,50"});
    const ProcessResult run = runStudy(with(grid, {"--format", "csv"}));
    EXPECT_EQ(run.exitStatus, 1);
    const Csv csv(run.output);
    ASSERT_EQ(csv.rows.size(), 4u);
    // Dc = 0: the temperature divides by the drill radius; p < 0: the jet
    // speed is the root of a negative number.
    EXPECT_EQ(csv.at(0, "error") + " " + csv.at(0, "location"), "5 252");
    EXPECT_EQ(csv.at(1, "error") + " " + csv.at(1, "location"), "11 510");
    EXPECT_EQ(csv.at(2, "error") + " " + csv.at(2, "location"), "5 252");
    EXPECT_EQ(csv.at(3, "error"), "");
    for (const char* result : {"Qsoz", "YT", "M", "Temp", "passes"}) EXPECT_EQ(csv.at(1, result), "") << result;
    EXPECT_EQ(csv.at(1, "Dc"), "0");  // the inputs stay
    EXPECT_EQ(csv.at(3, "M"), "289.91263");
    // The dialogue ends with the same error at the same step.
    ScriptedConsole dialogue("1000,0,30,20,5,0\n50,.01\n", Charset::Utf8);
    runProgram(dialogue.console);
    EXPECT_NE(dialogue.shown().find("Error 11  at pgm-ctr: 510 "), std::string::npos);
}

// A shop-floor quantity too large for a float is no value: an empty cell in
// every format (JSON's null), kept by no limit, chosen by no best point and
// marked on a chart as a point without a value; the calculation's own
// results, which came to an end, stay.  At ±3.4e38 rev/min and 1000 mm the
// cutting speed is about ±1.07e39 m/min; at 1000 rev/min it is π m/min.
TEST(StudyCommand, ShopFloorQuantitiesBeyondAFloat) {
    const auto grid =
        setting(workedExampleOptions(), {"--speed", "3.4e38,-3.4e38,1000", "--diameter", "1000", "--feed", "0"});
    auto rows = [&](const std::vector<std::string>& more, const std::string& columns) {
        return runStudy(setting(with(grid, more), "--columns", columns));
    };
    const ProcessResult json = rows({"--format", "json"}, "Np,Temp,vc,vf,error");
    EXPECT_EQ(json.exitStatus, 0) << json.errors;
    nlohmann::json parsed;
    ASSERT_NO_THROW(parsed = nlohmann::json::parse(json.output)) << json.output;
    ASSERT_EQ(parsed.size(), 3u);
    for (std::size_t r = 0; r < 2; ++r) {
        EXPECT_TRUE(parsed[r]["vc"].is_null()) << parsed[r];
        EXPECT_TRUE(parsed[r]["Temp"].is_number()) << parsed[r];
        EXPECT_TRUE(parsed[r]["vf"].is_number()) << parsed[r];
        EXPECT_TRUE(parsed[r]["error"].is_null()) << parsed[r];
    }
    EXPECT_EQ(parsed[2]["vc"].dump(), "3141.5928");
    for (const char* format : {"csv", "table"}) {
        const ProcessResult run = rows({"--format", format}, "Np,vc,vf,Pc,MRR");
        EXPECT_EQ(run.exitStatus, 0) << format;
        for (const char* word : {"inf", "nan"}) EXPECT_EQ(run.output.find(word), std::string::npos) << run.output;
    }

    // Neither extreme is the slowest nor the fastest cutting speed, nor keeps
    // a limit on it; a best point by another quantity may still be one.
    for (const char* best : {"min:vc", "max:vc"}) {
        const Csv chosen(rows({"--best", best, "--allow-warnings", "--format", "csv"}, "Np").output);
        EXPECT_EQ(chosen.at(0, "Np"), "1000") << best;
    }
    for (const char* limit : {"vc<=1e30", "vc>=-1e30"}) {
        const Csv limited(rows({"--limit", limit, "--format", "csv"}, "withinLimits").output);
        EXPECT_EQ(limited.at(0, "withinLimits") + limited.at(1, "withinLimits") + limited.at(2, "withinLimits"),
                  "falsefalsetrue")
            << limit;
    }
    const Csv slowest(rows({"--best", "min:Np", "--allow-warnings", "--format", "csv"}, "Np,vc").output);
    EXPECT_EQ(slowest.at(0, "Np") + " [" + slowest.at(0, "vc") + "]", "-3.4e+38 []");

    // On a chart of vc across the speed the two are marked as points
    // without a value, as faulted points are.
    const ProcessResult chart = runStudy(with(grid, {"--plot", "-", "--y", "vc,Temp"}));
    EXPECT_EQ(chart.exitStatus, 0) << chart.errors;
    EXPECT_NE(chart.output.find("× calculation faulted"), std::string::npos) << chart.output;
    const std::string vcPanel = chart.output.substr(0, chart.output.find("Temp, "));
    std::size_t marks = 0;
    for (std::size_t at = vcPanel.find("×"); at != std::string::npos; at = vcPanel.find("×", at + 1)) ++marks;
    EXPECT_EQ(marks, 2u) << chart.output;
    // The slowest speed, the best by Np, has no vc to be marked at: the
    // legend gives its figures (the slowest of the range, which no limit
    // stopped).
    const testing::ScratchFolder scratch("beyond-a-float");
    const std::string file = scratch.file("chart.svg");
    const ProcessResult svg =
        runStudy(with(grid, {"--best", "min:Np", "--allow-warnings", "--plot", file, "--y", "vc"}));
    EXPECT_EQ(svg.exitStatus, 0) << svg.errors;
    const std::string drawn = testing::fileContents(file);
    EXPECT_NE(drawn.find(">best (range end): Np = -3.4e+38 rev/min<"), std::string::npos) << drawn;
    std::size_t crosses = 0;
    for (std::size_t at = drawn.find("stroke-width=\"1.8\"/>"); at != std::string::npos;
         at = drawn.find("stroke-width=\"1.8\"/>", at + 1))
        ++crosses;
    EXPECT_EQ(crosses, 3u) << "the two points and the legend's sample";
}

// The worked example over six feeds.
std::vector<std::string> feedStudy() { return setting(workedExampleOptions(), "--feed", "0.005:0.03:0.005"); }

TEST(StudyCommand, Limits) {
    const ProcessResult run = runStudy(
        with(feedStudy(),
             {"--format", "csv", "--columns", "S,Temp,Mscaled", "--limit", "Temp<=900", "--limit", "Mscaled<=1000"}));
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const Csv csv(run.output);
    EXPECT_EQ(csv.header.back(), "violated");
    std::string rows;
    for (const auto& row : csv.rows) rows += row[0] + " " + row[3] + " " + row[4] + "\n";
    EXPECT_EQ(rows,
              "0.005 true \n0.01 false Temp<=900\n0.015 false Temp<=900\n0.02 false Temp<=900;Mscaled<=1000\n"
              "0.025 false Temp<=900;Mscaled<=1000\n0.03 false Temp<=900;Mscaled<=1000\n");
}

TEST(StudyCommand, BestPointWithinTheLimits) {
    const auto base = feedStudy();
    // The largest feed that keeps the stem stress under 1000 kG/cm² and
    // melts no steel: 0.015 cm/rev keeps the limit, but at 1476 °C.
    const ProcessResult best = runStudy(with(base, {"--limit", "Mscaled<=1000", "--best", "max:S", "--format", "csv"}));
    ASSERT_EQ(best.exitStatus, 0) << best.errors;
    const Csv csv(best.output);
    ASSERT_EQ(csv.rows.size(), 1u);
    EXPECT_EQ(csv.at(0, "S"), "0.01");
    EXPECT_EQ(csv.at(0, "withinLimits"), "true");
    // Ties keep the first point in row order: every feed gives the same Qsoz.
    const ProcessResult tie = runStudy(with(base, {"--best", "min:Qsoz", "--format", "csv", "--columns", "S"}));
    EXPECT_EQ(Csv(tie.output).rows.at(0).at(0), "0.005");
    // No point keeps the limit: nothing written, status 3.
    const ProcessResult none = runStudy(with(base, {"--limit", "Temp<=10", "--best", "max:S"}));
    EXPECT_EQ(none.exitStatus, 3);
    EXPECT_EQ(none.output, "");
    EXPECT_NE(none.errors.find("no point keeps every limit"), std::string::npos);
}

// With --carry-loss the points are the recalculations of one dialogue, menu
// option 5 giving the speed again; without it each starts afresh, as the
// first calculation of a run does.  Without feed and pressure the first
// calculation of a run makes no heat and ends after one pass; the same
// inputs recalculated start with the loss coefficient it left and reach
// about 140.6 degrees.
TEST(StudyCommand, CarriedLossCoefficientIsAMenuSession) {
    const auto reports = dialogueReports("1000,20,30,20,5,0\n0,0\n5\n1000\n5\n1200\n5\n800\n0\n");
    ASSERT_EQ(reports.size(), 4u);
    const auto args =
        with(setting(inputOptions("1000,20,30,20,5,0", "0,0"), "--speed", "1000,1000,1200,800"), {"--format", "csv"});
    const Csv carried(runStudy(with(args, {"--carry-loss"})).output);
    ASSERT_EQ(carried.rows.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        expectSameReport(reports[i], reportOf(carried, i), "point " + std::to_string(i));
    }
    EXPECT_NEAR(std::strtod(carried.at(1, "Temp").c_str(), nullptr), 140.60, 0.005);
    const Csv fresh(runStudy(args).output);
    EXPECT_EQ(fresh.at(1, "Temp"), fresh.at(0, "Temp"));
    EXPECT_EQ(fresh.at(1, "passes"), "1");
}

// A fault ends the run of --carry-loss, as it ends the dialogue: the point
// after it is the first calculation of a new run, whichever step faulted
// and whatever the faulted calculation had computed before.  Here a speed
// of 500, then a faulting point, then 2000 at the worked example's
// geometry: the last is one pass with M 133.49199, as on its own.
TEST(StudyCommand, CarriedLossCoefficientStartsAgainAfterAFault) {
    struct Case {
        const char* label;
        const char* Dc;  // of the faulting point
        const char* p;
        const char* S;
        const char* error;
        const char* location;
    };
    const std::vector<Case> cases = {
        {"division by the diameter, after the heat balance", "0", "0", "0.01", "11", "510"},
        {"negative pressure, before the forces", "20", "-50", "0.01", "5", "252"},
        {"feed whose chip force overflows in the integration", "20", "50", "1e34", "6", "358"},
    };
    for (const auto& c : cases) {
        const std::string label = c.label;
        const std::string file = "Np,Dc,p,S\r\n500,20,50,0.01\r\n1000," + std::string(c.Dc) + "," + c.p + "," + c.S +
                                 "\r\n2000,20,50,0.01\r\n";
        auto args =
            without(without(without(without(workedExampleOptions(), "--speed"), "--diameter"), "--pressure"), "--feed");
        const ProcessResult r = runStudy(with(args, {"--input", "-", "--carry-loss", "--format", "csv"}), file);
        EXPECT_EQ(r.exitStatus, 1) << label << r.errors;
        const Csv csv(r.output);
        ASSERT_EQ(csv.rows.size(), 3u) << label;
        EXPECT_EQ(csv.at(1, "error"), c.error) << label;
        EXPECT_EQ(csv.at(1, "location"), c.location) << label;
        EXPECT_EQ(csv.at(2, "passes"), "1") << label;
        EXPECT_EQ(csv.at(2, "M"), "133.49199") << label;
    }
}

// A value keeps a limit equal to itself: an input's limit is stored as the
// input typed so would be (in its units), a result's is rounded as the rows
// write the result.
TEST(StudyCommand, AValueKeepsALimitEqualToItself) {
    struct Case {
        std::vector<std::string> args;
        const char* column;
        const char* within;  // of the first row
    };
    const std::vector<Case> cases = {
        {{"--limit", "S>=0.01"}, "S", "true"},
        {{"--limit", "S<=0.01"}, "S", "true"},
        {{"--limit", "S>0.01"}, "S", ""},  // not a limit: refused below
        {{"--units", "si", "--pressure", "50", "--feed", "0.1", "--limit", "p>=50"}, "p", "true"},
        {{"--units", "si", "--pressure", "50", "--feed", "0.1", "--limit", "p<=50"}, "p", "true"},
        {{"--limit", "Temp<=920.8516"}, "Temp", "true"},
        {{"--limit", "Temp>=920.8516"}, "Temp", "true"},
        {{"--limit", "Temp<=920.8515"}, "Temp", "false"},
        {{"--limit", "Temp <= 920.8516"}, "Temp", "true"},  // blanks around the operator
    };
    for (const Case& c : cases) {
        const ProcessResult r = runStudy(with(setting(workedExampleOptions(), c.args), {"--format", "csv"}));
        const std::string label = c.args.back();
        if (*c.within == '\0') {
            EXPECT_EQ(r.exitStatus, 2) << label;
            continue;
        }
        ASSERT_EQ(r.exitStatus, 0) << label << ": " << r.errors;
        EXPECT_EQ(Csv(r.output).at(0, "withinLimits"), c.within) << label;
    }
    // A result in SI units keeps a limit written as the rows write it.
    const auto si = setting(workedExampleOptions(), {"--units", "si", "--feed", "0.1"});
    const std::string yt = Csv(runStudy(with(si, {"--format", "csv"})).output).at(0, "YT");
    const Csv kept(runStudy(with(si, {"--format", "csv", "--limit", "YT<=" + yt, "--limit", "YT>=" + yt})).output);
    EXPECT_EQ(kept.at(0, "withinLimits"), "true") << yt;
    // The best feed of a grid from 0.01 up that keeps S>=0.01 is 0.01.
    const ProcessResult best = runStudy(with(setting(workedExampleOptions(), "--feed", "0.005:0.03:0.005"),
                                             {"--limit", "S>=0.01", "--best", "min:S", "--format", "csv"}));
    EXPECT_EQ(Csv(best.output).at(0, "S"), "0.01");
}

// Rows that readers of CSV and JSON take as they are meant: a row of one
// empty field is not an empty line, a limit given twice is listed once, and
// the limits' columns go where --columns puts them.
TEST(StudyCommand, CsvAndJsonEdgeCases) {
    const auto base = setting(workedExampleOptions(), "--diameter", "0,20");  // a fault, then a point
    const ProcessResult error = runStudy(with(base, {"--format", "csv", "--columns", "error"}));
    EXPECT_EQ(error.output, "error\r\n11\r\n\"\"\r\n");

    const ProcessResult twice =
        runStudy(with(setting(workedExampleOptions(), "--feed", "0.02"),
                      {"--format", "csv", "--columns", "S", "--limit", "S<=0.01", "--limit", "S<=0.01"}));
    EXPECT_EQ(twice.output, "S,withinLimits,violated\r\n0.02,false,S<=0.01\r\n");

    const ProcessResult placed = runStudy(with(
        workedExampleOptions(), {"--format", "json", "--columns", "violated,S,withinLimits", "--limit", "Temp<=900"}));
    EXPECT_EQ(placed.output, "[\n{\"violated\":\"Temp<=900\",\"S\":0.01,\"withinLimits\":false}\n]\n");
    const ProcessResult table =
        runStudy(with(workedExampleOptions(), {"--columns", "violated,S", "--limit", "Temp<=900", "--limit", "M<=1"}));
    EXPECT_NE(table.output.find("  Temp<=900;M<=1       0.01        false\n"), std::string::npos) << table.output;
}

// Files as spreadsheets and people write them: a byte-order mark before the
// header, and comment lines.
TEST(StudyCommand, InputFileWithAByteOrderMarkAndComments) {
    const auto others = with(without(without(workedExampleOptions(), "--speed"), "--feed"), {"--input", "-"});
    const std::string file = "\xEF\xBB\xBFNp,S\r\n# the worked example\r\n1000,0.01\n#,\n";
    const ProcessResult r = runStudy(with(others, {"--format", "csv", "--columns", "Np,M"}), file);
    ASSERT_EQ(r.exitStatus, 0) << r.errors;
    EXPECT_EQ(r.output, "Np,M\r\n1000,289.91263\r\n");
}

// A best point asked of a grid whose every point faults: the message says
// so, with the first point's error, rather than that no point keeps the
// limits (there are none).
TEST(StudyCommand, BestPointWhenEveryPointFaults) {
    const ProcessResult r = runStudy(with(setting(workedExampleOptions(), "--diameter", "0"), {"--best", "max:S"}));
    EXPECT_EQ(r.exitStatus, 3);
    EXPECT_EQ(r.output, "");
    EXPECT_EQ(r.errors,
              "drillcalc calc: every point's calculation faulted (the first with error 11, division by zero, at "
              "location 510): there is no best point\n");
}

// When the system starts fewer threads than --jobs asks for (here a limit
// on the process's memory leaves room for few thread stacks), the study
// goes on with those it has.
TEST(StudyCommand, ThreadsTheSystemRefusesAreDoneWithout) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit under the limit";
#endif
    if (testing::programUnderTest() != DRILLCALC_BINARY) GTEST_SKIP() << "a limit of the system's own processes";
    std::string command = testing::programUnderTest() + " calc";
    for (const auto& a : setting(workedExampleOptions(), "--speed", "500:2000:1")) command += " " + a;
    const ProcessResult all = runStudy(setting(workedExampleOptions(), {"--speed", "500:2000:1", "--format", "csv"}));
    const ProcessResult few =
        testing::runWithInput("/bin/sh", "", {"-c", "ulimit -v 4000000; " + command + " --format csv --jobs 1000"});
    EXPECT_EQ(few.exitStatus, 0) << few.errors;
    EXPECT_EQ(few.errors, "");
    EXPECT_EQ(few.output, all.output);
}

// Under a limit on the process's memory, what would take more than the
// limit ends in a message and a status of its own, never in an abort: an
// input without a line end (read as it comes, its row bounded), points
// read without end, and groups of --per as many as may be.
TEST(StudyCommand, MemoryThatRunsOutIsSaidSo) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit under the limit";
#endif
    if (testing::programUnderTest() != DRILLCALC_BINARY) GTEST_SKIP() << "a limit of the system's own processes";
    const std::string outOfMemory = "drillcalc calc: out of memory\n";
    struct Case {
        std::vector<std::string> args;
        std::string input;     // on standard input ...
        std::string repeated;  // ... then this, for as long as the program reads
        int status;
        std::string errors;
    };
    const std::vector<Case> cases = {
        {with(without(workedExampleOptions(), "--feed"), {"--input", "/dev/zero"}),
         "",
         "",
         2,
         "drillcalc calc: '/dev/zero':1:1: the row is longer than 16777216 bytes\n"
         "Try 'drillcalc calc --help' for more information.\n"},
        {with(without(workedExampleOptions(), "--feed"), {"--input", "-"}),
         "S\n",
         [] {
             std::string rows;
             for (int k = 0; k < 10000; ++k) rows += "0.01\n";
             return rows;
         }(),
         5,
         outOfMemory},
        {with(setting(setting(workedExampleOptions(), "--speed", "1:1000:1"), "--feed", "0.0001:0.1:0.0001"),
              {"--best", "max:Temp", "--per", "Np,S", "--jobs", "2"}),
         "",
         "",
         5,
         outOfMemory},
    };
    for (const Case& c : cases) {
        std::string command = "ulimit -v 100000; exec " + testing::programUnderTest() + " calc";
        for (const auto& a : c.args) command += " " + a;
        testing::ProcessSetup setup;
        setup.args = {"-c", command};
        setup.input = c.input;
        setup.repeated = c.repeated;
        // Close to the limit the allocator fails system calls and faults in
        // pages by the hundred thousand before the allocation that fails:
        // a second alone, many on a machine busy with other tests.  The
        // wait only tells a hang from an end.
        setup.timeoutMs = 120000;
        const ProcessResult r = testing::runProcess("/bin/sh", setup);
        EXPECT_FALSE(r.timedOut) << command;
        EXPECT_EQ(r.exitStatus, c.status) << command;
        EXPECT_EQ(r.errors, c.errors) << command;
    }
}

// The output is the same bytes on one thread and on many, in every format.
TEST(StudyCommand, SameOutputOnAnyNumberOfThreads) {
    const auto grid = with(setting(workedExampleOptions(),
                                   {"--speed",
                                    "0:3000:250",
                                    "--diameter",
                                    "0:40:5",
                                    "--rake",
                                    "-5,5",
                                    "--pressure",
                                    "-10:100:30",
                                    "--feed",
                                    "0.005,0.02"}),
                           {"--limit", "Temp<=900"});
    for (const char* format : {"table", "csv", "json"}) {
        const ProcessResult one = runStudy(with(grid, {"--format", format, "--jobs", "1"}));
        const ProcessResult many = runStudy(with(grid, {"--format", format, "--jobs", "7"}));
        EXPECT_EQ(one.exitStatus, 1) << format;  // Dc = 0 and p < 0 fault
        EXPECT_EQ(many.exitStatus, 1) << format;
        EXPECT_GT(one.output.size(), 100000u) << format;
        EXPECT_TRUE(one.output == many.output) << format;
    }
}

TEST(StudyCommand, JsonIsAnArrayOfFlatObjects) {
    const ProcessResult both =
        runStudy(with(setting(workedExampleOptions(), "--diameter", "0,20"), {"--format", "json", "--trace"}));
    const nlohmann::json rows = nlohmann::json::parse(both.output);
    ASSERT_TRUE(rows.is_array());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["Dc"], 0);
    EXPECT_TRUE(rows[0]["Temp"].is_null());
    EXPECT_EQ(rows[0]["error"], 11);
    EXPECT_EQ(rows[0]["location"], 510);
    EXPECT_EQ(rows[0]["passes"], nlohmann::json::array());
    EXPECT_TRUE(rows[1]["error"].is_null());
    EXPECT_EQ(rows[1]["M"].dump(), "289.91263");
    const auto& passes = rows[1]["passes"];
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_EQ(passes[0]["pass"], 1);
    EXPECT_EQ(passes[0]["mu"].dump(), "0.15");
    EXPECT_EQ(passes[0]["lossCoef"], 0);
    EXPECT_EQ(passes[1]["M"].dump(), "289.91263");
    EXPECT_EQ(passes[2]["dTemp"], 0);
    EXPECT_EQ(passes[2]["innerSubintervals"], 10);
}

TEST(StudyCommand, TableWithTrace) {
    const ProcessResult run = runStudy(with(workedExampleOptions(), {"--trace"}));
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const std::vector<std::string> lines = split(run.output, '\n');
    ASSERT_GE(lines.size(), 7u);
    EXPECT_NE(lines[0].find("Temp"), std::string::npos);
    EXPECT_NE(lines[1].find("degC"), std::string::npos);
    EXPECT_NE(lines[2].find("289.91263"), std::string::npos);
    EXPECT_NE(lines[3].find("pass"), std::string::npos);
    EXPECT_NE(lines[4].find("299.56445"), std::string::npos);  // pass 1, mu 0.15
    EXPECT_NE(lines[6].find("289.91263"), std::string::npos);  // pass 3
}

TEST(StudyCommand, InputFile) {
    // The file gives the speed and the feed, the options the rest.
    const auto others = with(without(without(workedExampleOptions(), "--speed"), "--feed"), {"--input", "-"});
    const std::string file = "Np,S\r\n800,0.01\n\"1000\",1e-2\n\n";
    const ProcessResult run = runStudy(with(others, {"--format", "csv", "--columns", "Np,S,M"}), file);
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const Csv csv(run.output);
    ASSERT_EQ(csv.rows.size(), 2u);
    EXPECT_EQ(csv.at(1, "Np") + " " + csv.at(1, "S") + " " + csv.at(1, "M"), "1000 0.01 289.91263");

    // A malformed file: the line and the column of the fault, nothing computed.
    struct Case {
        const char* file;
        const char* says;
    };
    const std::vector<Case> bad = {
        {"", "standard input:1:1: the file has no header row"},
        {"Np,s\n1,2\n", "standard input:1:4: 's' is not a column; S is (names keep their case)"},
        {"Np,Np\n", "standard input:1:4: 'Np' is named twice"},
        {"Np,S\n1000,0.01\n1000\n", "standard input:3:1: 1 field where the header names 2"},
        {"Np,S\n1000,0.01,7\n", "standard input:2:11: more fields than the 2 the header names"},
        {"Qsoz,M\n1,2\n", "standard input:1:1: the header names no input"},
        {"Np,S\n1000,0.0x1\n", "standard input:2:6: S: '0.0x1' is not a number"},
        {"Np,S\n1000,\"0.01\n", "standard input:2:6: a quoted field is not closed"},
        {"Np,S\n1000,0\"1\n", "standard input:2:7: a quote inside an unquoted field"},
        {"Np,S\n", "has no points"},
        {"Np,Dc\n1,2\n", "--diameter: the input file gives Dc already"},
    };
    for (const auto& c : bad) {
        const ProcessResult r = runStudy(with(others, {"--feed", "0.01"}), c.file);
        EXPECT_EQ(r.exitStatus, 2) << c.file;
        EXPECT_EQ(r.output, "") << c.file;
        EXPECT_NE(r.errors.find(c.says), std::string::npos) << c.file << ": " << r.errors;
    }

    // A file's name is quoted where a message names the place of a fault,
    // and a field of a megabyte is shown by its start.
    // The file is named as given, relative to the program's folder.
    const testing::ScratchFolder scratch("points");
    const std::string named = "drillcalc points 'x'.csv";
    std::ofstream(scratch.file(named)) << "Np,S\n1000," << std::string(1 << 20, '7') << "x\n";
    testing::ProcessSetup inFolder;
    inFolder.args = with(with({"calc"}, without(others, "--input")), {"--input", named});
    inFolder.folder = scratch.path();
    const ProcessResult quoted = testing::runProcess(testing::programUnderTest(), inFolder);
    EXPECT_NE(quoted.errors.find("'drillcalc points '\\''x'\\''.csv':2:6: S: '77777777"), std::string::npos)
        << quoted.errors;
    EXPECT_LT(quoted.errors.size(), 1000u);
}

// A spreadsheet's file: semicolons between the fields, decimal commas, and
// columns of its own (an operation, a part number), which the rows carry
// in their places: CSV quotes them where it must (a text that begins with
// "#" too, or the line would read back as a comment), JSON as strings, a
// table aligned left; --columns names them; a best point keeps its row's.
// The rows read back as the same rows.
TEST(StudyCommand, ASpreadsheetsFileAndItsOwnColumns) {
    const auto others = with(without(without(workedExampleOptions(), "--speed"), "--feed"), {"--input", "-"});
    const std::string file = "Op;Np;S;Part\r\n\"drill, rough\";1000;0,01;A-17\r\n\"#3\";800;0,005;\"B \"\"2\"\"\"\r\n";
    const ProcessResult csv = runStudy(with(others, {"--format", "csv"}), file);
    ASSERT_EQ(csv.exitStatus, 0) << csv.errors;
    const std::vector<std::string> lines = split(csv.output, '\n');
    EXPECT_EQ(lines[0].substr(0, 30), "Op,Np,Dc,phiOuter,phiInner,m,G");
    EXPECT_NE(lines[0].find(",S,Part,Tstr,"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].substr(0, 20), "\"drill, rough\",1000,");
    EXPECT_NE(lines[1].find(",0.01,A-17,100,"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2].substr(0, 10), "\"#3\",800,2");
    EXPECT_NE(lines[2].find(",0.005,\"B \"\"2\"\"\",100,"), std::string::npos) << lines[2];
    EXPECT_EQ(runStudy({"--input", "-", "--format", "csv"}, csv.output).output, csv.output);

    const ProcessResult json = runStudy(with(others, {"--format", "json", "--columns", "Part,Np,M,Op"}), file);
    EXPECT_EQ(json.output,
              "[\n{\"Part\":\"A-17\",\"Np\":1000,\"M\":289.91263,\"Op\":\"drill, rough\"},\n"
              "{\"Part\":\"B \\\"2\\\"\",\"Np\":800,\"M\":259.81836,\"Op\":\"#3\"}\n]\n");

    const ProcessResult table = runStudy(with(others, {"--columns", "Np,Op,M"}), file);
    EXPECT_EQ(split(table.output, '\n')[2], "       1000  drill, rough  289.91263") << table.output;

    const ProcessResult best =
        runStudy(with(others, {"--format", "csv", "--columns", "Op,M", "--best", "min:M", "--allow-warnings"}), file);
    EXPECT_EQ(best.output, "Op,M\r\n\"#3\",259.81836\r\n");
}

// Rows written in either unit system, read back with --input alone, are
// the same points: the same rows byte for byte.  Rows in SI units say so
// (CSV on a comment line before the header, JSON in each row), and a file
// that says so is refused with --units own rather than read as a feed ten
// times as large.
TEST(StudyCommand, AFileReadsBackInTheUnitsItRecords) {
    const auto grid = setting(setting(workedExampleOptions(), "--pressure", "40,49.03325"), "--feed", "0.05:0.15:0.05");
    for (const std::string units : {"own", "si"}) {
        const ProcessResult csv = runStudy(with(grid, {"--units", units, "--format", "csv"}));
        ASSERT_EQ(csv.exitStatus, 0) << csv.errors;
        EXPECT_EQ(Csv(csv.output).comments,
                  units == "si" ? std::vector<std::string>{"# units: si"} : std::vector<std::string>{})
            << units;
        const ProcessResult json = runStudy(with(grid, {"--units", units, "--format", "json"}));
        for (const auto& row : nlohmann::json::parse(json.output)) {
            EXPECT_EQ(row.value("units", "none"), units == "si" ? "si" : "none") << units;
        }
        for (const std::vector<std::string>& unitsGiven : {std::vector<std::string>{}, {"--units", units}}) {
            EXPECT_EQ(runStudy(with(unitsGiven, {"--input", "-", "--format", "csv"}), csv.output).output, csv.output)
                << units;
            EXPECT_EQ(runStudy(with(unitsGiven, {"--input", "-", "--format", "json"}), csv.output).output, json.output)
                << units;
        }
    }
    // The sensitivities' rows say so too.
    const auto one = with(workedExampleOptions(), {"--units", "si", "--sensitivity", "--columns", "Temp"});
    EXPECT_EQ(runStudy(with(one, {"--format", "csv"})).output.substr(0, 18), "# units: si\r\ninput");
    EXPECT_EQ(runStudy(with(one, {"--format", "json"})).output.substr(0, 23), "[\n{\"units\":\"si\",\"input\"");

    const ProcessResult si = runStudy(with(grid, {"--units", "si", "--format", "csv"}));
    const ProcessResult refused = runStudy({"--input", "-", "--units", "own"}, si.output);
    EXPECT_EQ(refused.exitStatus, 2);
    EXPECT_EQ(refused.output, "");
    EXPECT_NE(refused.errors.find("standard input:1:1: the file records its values in si units, and --units gives "
                                  "own: give --units si or leave it out"),
              std::string::npos)
        << refused.errors;
}

// SI units: pressure in bar and feed in mm/rev in, converted once and
// stored; results out in N, N·m, MPa, l/min and W, each as the shortest
// text that, read as the SI value it is, stores as the same float.
TEST(StudyCommand, SiUnits) {
    const auto args = setting(setting(workedExampleOptions(), "--pressure", "49.03325"), "--feed", "0.1");
    const Csv si(runStudy(with(args, {"--units", "si", "--format", "csv"})).output);
    const Csv own(runStudy(with(workedExampleOptions(), {"--format", "csv"})).output);
    const std::vector<std::pair<const char*, double>> factors = {{"M", 0.0980665},
                                                                 {"YT", 9.80665},
                                                                 {"Mscaled", 0.0980665},
                                                                 {"Qsoz", 0.06},
                                                                 {"QZ", 4.187},
                                                                 {"HeatNet", 4.187},
                                                                 {"Temp", 1},
                                                                 {"S", 10},
                                                                 {"p", 0.980665},
                                                                 {"lossCoef", 0.0980665}};
    for (const auto& [column, factor] : factors) {
        const std::string text = si.at(0, column);
        const std::optional<Real> back = study::storeTyped(text, factor);
        ASSERT_TRUE(back.has_value()) << column << " = " << text;
        EXPECT_EQ(back->value(), own.real(0, column).value()) << column << " = " << text;
        // No text of fewer digits stores back so.
        const double value = std::strtod(text.c_str(), nullptr);
        const int digits = static_cast<int>(testing::significantDigits(text).size());
        for (int fewer = 1; fewer < digits; ++fewer) {
            const std::string shorter = testing::withDigits(value, fewer);
            const std::optional<Real> stored = study::storeTyped(shorter, factor);
            EXPECT_FALSE(stored && stored->value() == back->value()) << column << " = " << text << ", not " << shorter;
        }
    }
    // What was typed shows as typed, in the rows and the chart's title.
    const Csv typedRows(runStudy(with(setting(setting(workedExampleOptions(), "--pressure", "50"), "--feed", "0.1"),
                                      {"--units", "si", "--format", "csv"}))
                            .output);
    EXPECT_EQ(typedRows.at(0, "p"), "50");
    EXPECT_EQ(typedRows.at(0, "S"), "0.1");
    const ProcessResult table = runStudy(with(args, {"--units", "si"}));
    EXPECT_NE(table.output.find("N*m"), std::string::npos);
    EXPECT_NE(table.output.find("MPa"), std::string::npos);
}

TEST(StudyCommand, UsageErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const std::vector<Case> cases = {
        {{"--fed", "3"}, "unknown option '--fed'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--feed", "0.01x"}, "--feed: '0.01x': 'x' is not a unit of S; give cm/rev, mm/rev, in/rev, mm/min or in/min"},
        {{"--feed", "0.01.5"}, "--feed: '0.01.5' is not a number"},
        {{"--feed", "1E39"}, "--feed: '1E39' is too large for the calculation's numbers"},
        {{"--feed", "0.1:0.05:0.01"},
         "--feed: '0.1:0.05:0.01' cannot be used: its stop lies on the other side of its start from where the step "
         "goes"},
        {{"--format", "xml"}, "--format: 'xml' is not table, csv or json"},
        {{"--units", "imperial"}, "--units: 'imperial' is not own or si"},
        {{"--limit", "Temp=900"}, "--limit: 'Temp=900' is not NAME<=VALUE or NAME>=VALUE"},
        {{"--limit", "Heat<=900"}, "--limit: 'Heat<=900': 'Heat' is not an input or a result"},
        {{"--limit", "Temp<=hot"}, "--limit: 'Temp<=hot': 'hot' is not a number"},
        {{"--best", "largest:S"}, "--best: 'largest:S' is not max:NAME or min:NAME"},
        {{"--best", "max:error"}, "--best: 'max:error': 'error' is not an input or a result"},
        {{"--columns", "Np,Speed"}, "--columns: 'Speed' is not a column"},
        {{"--trace", "--format", "csv"}, "--trace: the passes have no place in CSV; use --format table or json"},
        {{"--jobs", "0"}, "--jobs: '0' is not a whole number from 1 to 4096"},
        {{"--input", "/nonexistent/points.csv"}, "cannot open '/nonexistent/points.csv': No such file or directory"},
        {{"--speed", "1:1e6:1", "--feed", "0.001:1:0.0001"}, "the study has more than 10^9 points"},
        {{"--feed", "\x1b]0;x\x07"}, "--feed: ''$'\\033'']0;x'$'\\a' is not a number"},
        // What the command-line library would have echoed as it was typed.
        {{"--jobs", "\x1b]0;x\x07"}, "--jobs: ''$'\\033'']0;x'$'\\a' is not a whole number from 1 to 4096"},
        {{"--trace=\x1b[31m"}, "--trace takes no value: '--trace='$'\\033''[31m'"},
        {{"--jobs", "abc"}, "--jobs: 'abc' is not a whole number from 1 to 4096"},
        {{"--jobs", "1e3"}, "--jobs: '1e3' is not a whole number from 1 to 4096"},
        {{"--jobs", ""}, "--jobs: '' is not a whole number from 1 to 4096"},
        {{"--jobs", "4097"}, "--jobs: '4097' is not a whole number from 1 to 4096"},
        {{"--feed", "0.01", "--feed", "0.02"}, "--feed is given twice; give it once"},
        // A long text is shown by its start.
        {{"--feed", std::string(5000, '7') + "x"},
         "--feed: '7777777777777777777777777777777777777777'...: 'x' is not a unit of S"},
        {{"--feed", "x" + std::string(5000, '7')},
         "--feed: 'x777777777777777777777777777777777777777'... is not a number"},
        {{"--columns", "S,S"}, "--columns: 'S' is named twice"},
        {{"--columns", "Speed"},
         "--columns: 'Speed' is not a column (Np, Dc, phiOuter, phiInner, m, Gam, p, S, Tstr, Qsoz,"},
        {{"--columns", "S,violated"}, "--columns: 'violated' tells of the limits; give a --limit"},
        {{"--plot", "-", "--format", "json"},
         "--format shapes the rows, which --plot - draws a chart in place of; give --plot FILE.svg to have both"},
        {{"--plot", "-", "--columns", "M"},
         "--columns shapes the rows, which --plot - draws a chart in place of; give --plot FILE.svg to have both"},
        {{"--plot", "-", "--trace"},
         "--trace shapes the rows, which --plot - draws a chart in place of; give --plot FILE.svg to have both"},
        {{"--per", "Np"}, "--per shapes the search for the best point: give --best"},
        {{"--refine"}, "--refine shapes the search for the best point: give --best"},
        {{"--allow-warnings"}, "--allow-warnings shapes the search for the best point: give --best"},
        {{"--best", "max:S", "--per", "Speed"}, "--per: 'Speed' is not an input"},
        {{"--best", "max:S", "--per", "Temp"}, "--per: 'Temp' is not an input"},
        {{"--best", "max:S", "--per", "Np,Np"}, "--per: 'Np' is named twice"},
        {{"--best", "max:S", "--per", "S"}, "--per: S is what --best compares; group by another input"},
        // Each group's best point is kept to the end: a million of them at most.
        {{"--best", "max:Temp", "--per", "Np,S", "--speed", "1:1001:1", "--feed", "0.0001:0.1:0.0001"},
         "--per: at most 1000000 groups, each keeping its best point; Np and S make more"},
        {{"--best", "max:Temp", "--refine"}, "--refine: the best point is by Temp, a result; refine by an input"},
        {{"--best", "max:S", "--per", "S", "--refine"},
         "--refine: S makes the groups of --per; refine by another input"},
        {{"--best", "max:S", "--refine", "--carry-loss"},
         "--refine: not with --carry-loss, whose points follow one another"},
        {{"--columns", "S,best"}, "--columns: 'best' tells of the groups' best points; give --per"},
        {{"--plot", "-", "--y", "Np"}, "--y: 'Np' is not a result"},
    };
    for (const auto& c : cases) {
        // The case's options given to the worked example, in place of its own.
        std::vector<std::string> args = workedExampleOptions();
        for (std::size_t i = 0; i < c.args.size(); ++i) {
            const bool takesValue = i + 1 < c.args.size() && c.args[i + 1].rfind("--", 0) != 0;
            const bool again = takesValue && i >= 2 && c.args[i - 2] == c.args[i];  // the option a second time
            args = takesValue && !again ? setting(args, c.args[i], c.args[i + 1])
                   : takesValue         ? with(args, {c.args[i], c.args[i + 1]})
                                        : with(args, {c.args[i]});
            if (takesValue) ++i;
        }
        const ProcessResult r = runStudy(args);
        const std::string label = c.args.front();
        EXPECT_EQ(r.exitStatus, 2) << label << ": " << r.errors;
        EXPECT_EQ(r.output, "") << label;
        EXPECT_EQ(r.errors.rfind("drillcalc calc: ", 0), 0u) << r.errors;
        EXPECT_NE(r.errors.find(c.says), std::string::npos) << label << ": " << r.errors;
        // Nothing typed reaches the terminal as it was: no control byte, no
        // megabyte of message.
        for (const char ch : r.errors) EXPECT_TRUE(ch == '\n' || (ch >= 32 && ch < 127)) << label << ": " << r.errors;
        EXPECT_LT(r.errors.size(), 1000u) << label;
    }
    const ProcessResult missing = runStudy({"--speed", "1000", "--feed", "0.01"});
    EXPECT_EQ(missing.exitStatus, 2);
    EXPECT_NE(missing.errors.find("missing inputs: --diameter (Dc), --outer-angle (phiOuter)"), std::string::npos);
}

TEST(StudyCommand, HelpDescribesEveryOption) {
    const ProcessResult help = runStudy({"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    for (const char* option : {"--speed",
                               "--diameter",
                               "--outer-angle",
                               "--inner-angle",
                               "--offset",
                               "--rake",
                               "--pressure",
                               "--feed",
                               "--chip-temp",
                               "--input",
                               "--units",
                               "--format",
                               "--columns",
                               "--limit",
                               "--best",
                               "--carry-loss",
                               "--trace",
                               "--jobs"}) {
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    }
}

// A write error is reported, with a status of its own; nothing is lost
// without a word.
TEST(StudyCommand, WriteErrorIsReported) {
    std::string command = testing::programUnderTest() + " calc";
    for (const auto& a : workedExampleOptions()) command += " " + a;
    const ProcessResult run = testing::runWithInput("/bin/sh", "", {"-c", command + " --format csv >/dev/full"});
    EXPECT_EQ(run.exitStatus, 4);
    EXPECT_EQ(run.errors, "drillcalc calc: write error: No space left on device\n");
}

}  // namespace
}  // namespace drill
