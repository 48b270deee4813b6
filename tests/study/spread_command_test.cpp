// The spread over samples of the tolerance box through the built program:
// the same bytes for any number of threads and on every build (a small
// sampled study against the rows this build's program wrote when the draws
// were fixed: the Windows and ARM builds run this test against their own
// programs), a point's spread the same in any study it is part of, the
// columns each format has and --columns chooses, what the spread tells
// physically, and every usage error.  The tolerances are written with +-:
// the Windows program's arguments arrive in the system's code page, in
// which ± is another byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/csv_rows.h"
#include "support/file_contents.h"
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

const std::vector<std::string> kBox = {"--tolerance", "p=+-10%", "--tolerance", "Tstr=+-20:normal"};

std::vector<std::string> sampled(const std::vector<std::string>& inputs, const std::string& samples,
                                 const std::vector<std::string>& more = {}) {
    return with(with(inputs, kBox), with({"--samples", samples}, more));
}

// Points at two speeds, two feeds and two pressures, the lower of which
// strays below 0 (where a sample faults), three inputs toleranced, one of
// them by a percentage, one normally; a limit, and SI units, whose texts are
// extended arithmetic of their own.
const std::vector<std::string> kFixedStudy = {"--speed",       "800,1400",
                                              "--diameter",    "20",
                                              "--outer-angle", "30",
                                              "--inner-angle", "20",
                                              "--offset",      "5",
                                              "--rake",        "0",
                                              "--pressure",    "5,50",
                                              "--feed",        "0.08,0.14",
                                              "--tolerance",   "p=+-6",
                                              "--tolerance",   "Tstr=+-20:normal",
                                              "--tolerance",   "S=+-3%:normal",
                                              "--samples",     "64",
                                              "--seed",        "27",
                                              "--limit",       "Temp<=900",
                                              "--units",       "si",
                                              "--format",      "csv"};

TEST(Spread, SameBytesOnEveryBuild) {
    const ProcessResult run = runStudy(kFixedStudy);
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(run.output, testing::fileContents(std::string(DRILLCALC_TEST_DATA) + "/study/spread_rows.csv"));
}

TEST(Spread, SameBytesOnAnyNumberOfThreads) {
    // 60 points of 20 samples: pieces of work of 12 points, handed to the
    // threads in turn.
    const auto grid = setting(workedExampleOptions(), {"--speed", "400:2900:500", "--feed", "0.004:0.022:0.002"});
    for (const char* format : {"table", "csv", "json"}) {
        const auto study = sampled(grid, "20", {"--limit", "Temp<=900", "--format", format});
        const ProcessResult one = runStudy(with(study, {"--jobs", "1"}));
        const ProcessResult many = runStudy(with(study, {"--jobs", "4"}));
        EXPECT_EQ(one.exitStatus, 0) << one.errors;
        EXPECT_GT(one.output.size(), 10000U) << format;
        EXPECT_TRUE(one.output == many.output) << format;
    }
}

// A point's samples are its own: its row in a grid and alone are the same,
// whatever its number there; another seed draws others, and the default
// seed is 1.
TEST(Spread, APointsSpreadIsTheSameInAnyStudy) {
    const auto grid = sampled(setting(workedExampleOptions(), {"--speed", "800,1000,1200"}), "50", {"--format", "csv"});
    const Csv all(runStudy(grid).output);
    const Csv alone(runStudy(sampled(workedExampleOptions(), "50", {"--format", "csv"})).output);
    ASSERT_EQ(all.rows.size(), 3U);
    ASSERT_EQ(alone.rows.size(), 1U);
    EXPECT_EQ(all.rows[1], alone.rows[0]);
    const std::string seedOne = runStudy(with(grid, {"--seed", "1"})).output;
    EXPECT_EQ(runStudy(grid).output, seedOne);
    EXPECT_NE(runStudy(with(grid, {"--seed", "2"})).output, seedOne);
}

// The columns: in CSV the three percentiles of every result and the share;
// in a table those of the results it writes; with --columns the ones it
// names, where it names them.
TEST(Spread, Columns) {
    const Csv csv(runStudy(sampled(workedExampleOptions(), "10", {"--format", "csv"})).output);
    auto has = [](const std::vector<std::string>& header, const std::string& name) {
        return std::find(header.begin(), header.end(), name) != header.end();
    };
    for (const char* result : {"Qsoz",
                               "YT",
                               "M",
                               "QZ",
                               "QZstr",
                               "QZsoz",
                               "HeatNet",
                               "Temp",
                               "Mscaled",
                               "sigma",
                               "mu",
                               "lossCoef",
                               "dTemp"}) {
        for (const char* suffix : {".p5", ".p50", ".p95"}) EXPECT_TRUE(has(csv.header, result + std::string(suffix)));
    }
    EXPECT_EQ(csv.header.back(), "breakShare");
    EXPECT_FALSE(has(csv.header, "Np.p5"));  // an input has no spread of its own
    EXPECT_FALSE(has(csv.header, "vc.p5"));

    const std::string table = runStudy(sampled(workedExampleOptions(), "10")).output;
    EXPECT_NE(table.find("Temp.p95"), std::string::npos);
    EXPECT_EQ(table.find("sigma.p5"), std::string::npos);  // sigma is not among a table's columns

    const Csv chosen(
        runStudy(
            sampled(workedExampleOptions(), "10", {"--format", "csv", "--columns", "breakShare,S,sigma.p50,Temp.p95"}))
            .output);
    EXPECT_EQ(chosen.header, (std::vector<std::string>{"breakShare", "S", "sigma.p50", "Temp.p95"}));
}

// The spread of Temp over a box of the chip temperature setting alone, on
// which Temp depends monotonically: within the values of the box's
// corners, ordered, and narrower for a normal spread of the same tolerance
// than for an even one.  A box that keeps the limit breaks it nowhere; one
// that reaches above it breaks it in part.
TEST(Spread, TellsHowFarTheResultsStray) {
    auto temperatureAt = [](const char* chipTemperature) {
        return Csv(runStudy(setting(workedExampleOptions(), {"--chip-temp", chipTemperature, "--format", "csv"}))
                       .output)
            .real(0, "Temp")
            .value();
    };
    const float low = std::min(temperatureAt("80"), temperatureAt("120"));
    const float high = std::max(temperatureAt("80"), temperatureAt("120"));
    auto spreadOf = [](const char* tolerance, const char* limit) {
        return Csv(runStudy(with(workedExampleOptions(),
                                 {"--tolerance", tolerance, "--samples", "400", "--limit", limit, "--format", "csv"}))
                       .output);
    };
    const Csv even = spreadOf("Tstr=+-20", "Temp<=2000");
    const Csv normal = spreadOf("Tstr=+-20:normal", "Temp<=2000");
    for (const Csv* rows : {&even, &normal}) {
        const float p5 = rows->real(0, "Temp.p5").value();
        const float p50 = rows->real(0, "Temp.p50").value();
        const float p95 = rows->real(0, "Temp.p95").value();
        EXPECT_LE(low, p5);
        EXPECT_LT(p5, p50);
        EXPECT_LT(p50, p95);
        EXPECT_LE(p95, high);
        EXPECT_EQ(rows->at(0, "breakShare"), "0");
    }
    const float evenWidth = even.real(0, "Temp.p95").value() - even.real(0, "Temp.p5").value();
    const float normalWidth = normal.real(0, "Temp.p95").value() - normal.real(0, "Temp.p5").value();
    EXPECT_LT(normalWidth, 0.7F * evenWidth);
    // The centre, 920.85 °C, lies within the box: some samples break the
    // limit, some keep it.
    const float share = std::strtof(spreadOf("Tstr=+-20", "Temp<=920").at(0, "breakShare").c_str(), nullptr);
    EXPECT_GT(share, 0.2F);
    EXPECT_LT(share, 0.8F);
}

// With --best the best point is chosen as without samples; its row, as
// every row, has its spread.
TEST(Spread, TheBestPointIsChosenAsWithoutSamples) {
    const auto study = with(setting(workedExampleOptions(), {"--speed", "1400", "--feed", "0.005:0.02:0.001"}),
                            {"--limit", "Temp<=900", "--best", "max:S", "--format", "csv"});
    const Csv plain(runStudy(with(study, kBox)).output);
    const Csv spread(runStudy(sampled(study, "30")).output);
    ASSERT_EQ(spread.rows.size(), 1U);
    EXPECT_EQ(spread.at(0, "S"), plain.at(0, "S"));
    EXPECT_FALSE(spread.at(0, "Temp.p50").empty());
    EXPECT_FALSE(spread.at(0, "breakShare").empty());
}

// A file the command wrote with its spread reads back: the spread's columns
// are read past, as the results are.
TEST(Spread, RowsWithTheSpreadReadBackAsInputs) {
    const auto study = sampled(setting(workedExampleOptions(), {"--speed", "800,1200"}), "10", {"--format", "csv"});
    const ProcessResult first = runStudy(study);
    ASSERT_EQ(first.exitStatus, 0) << first.errors;
    const ProcessResult again =
        runStudy(with(kBox, {"--samples", "10", "--format", "csv", "--input", "-"}), first.output);
    EXPECT_EQ(again.exitStatus, 0) << again.errors;
    EXPECT_EQ(again.output, first.output);
}

TEST(Spread, UsageErrors) {
    struct Case {
        std::vector<std::string> options;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{"--samples", "10"}, "--samples: give --tolerance, the box the samples are drawn from"},
        {with(kBox, {"--samples", "0"}), "--samples: '0' is not a whole number from 1 to 100000"},
        {with(kBox, {"--samples", "100001"}), "--samples: '100001' is not a whole number from 1 to 100000"},
        {with(kBox, {"--samples", "1e3"}), "--samples: '1e3' is not a whole number from 1 to 100000"},
        {with(kBox, {"--samples", "-5"}), "is not a whole number from 1 to 100000"},
        {with(kBox, {"--seed", "3", "--limit", "Temp<=900"}), "--seed: the seed of the samples; give --samples"},
        {with(kBox, {"--samples", "5", "--seed", "-1"}), "is not a whole number from 0 to 18446744073709551615"},
        {with(kBox, {"--samples", "5", "--seed", "18446744073709551616"}),
         "--seed: '18446744073709551616' is not a whole number from 0 to 18446744073709551615"},
        {with(kBox, {"--samples", "5", "--sensitivity"}), "--sensitivity: not with --samples"},
        {with(kBox, {"--samples", "5", "--plot", "-"}), "--samples shapes the rows, which --plot - draws a chart"},
        {with(kBox, {"--samples", "5", "--carry-loss"}), "--tolerance: not with --carry-loss"},
        {{"--tolerance", "p=+-1:odd", "--samples", "5"},
         "--tolerance: 'p=+-1:odd': 'odd' is not a spread (normal or uniform)"},
        {{"--tolerance", "p=+-1"},
         "give a --limit (every row then has its worst values over the box and its margin), "
         "--best or --samples"},
        {{"--columns", "Temp.p5"}, "--columns: 'Temp.p5' is of the spread over samples of the tolerance box"},
        {{"--columns", "breakShare"}, "is of the spread over samples of the tolerance box"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = runStudy(with(workedExampleOptions(), c.options));
        EXPECT_EQ(run.exitStatus, 2) << c.message;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
}

}  // namespace
}  // namespace drill
