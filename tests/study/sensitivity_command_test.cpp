// The sensitivities of the study command (--sensitivity) through the built
// program: the elasticities agree with differences taken by hand from the
// command's own rows at the moved inputs, an input at 0 gets its
// derivative alone, a faulted or warned point says so in its rows, the
// three formats give the same figures, and the tornado chart puts the
// largest effect first.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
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
using testing::setting;
using testing::with;
using testing::workedExampleOptions;

struct InputOption {
    const char* symbol;
    const char* option;
    float value;  // in the worked example
};
const std::vector<InputOption> kInputs = {
    {"Np", "--speed", 1000.0f},
    {"Dc", "--diameter", 20.0f},
    {"phiOuter", "--outer-angle", 30.0f},
    {"phiInner", "--inner-angle", 20.0f},
    {"m", "--offset", 5.0f},
    {"Gam", "--rake", 0.0f},
    {"p", "--pressure", 50.0f},
    {"S", "--feed", 0.01f},
    {"Tstr", "--chip-temp", 100.0f},
};

std::string shortestText(float value) {
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

Csv csvOf(const std::vector<std::string>& args, int status = 0) {
    const ProcessResult run = runStudy(with(args, {"--format", "csv"}));
    EXPECT_EQ(run.exitStatus, status) << run.errors;
    return Csv(run.output);
}

// The row of the sensitivities of `result` to `input`.
std::size_t rowOf(const Csv& csv, const std::string& input, const std::string& result) {
    for (std::size_t r = 0; r < csv.rows.size(); ++r) {
        if (csv.at(r, "input") == input && csv.at(r, "result") == result) return r;
    }
    ADD_FAILURE() << "no row for " << input << ", " << result;
    return 0;
}

double number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }
// A stored value, exactly: its shortest text read back as the float it is.
double stored(const std::string& text) { return static_cast<double>(std::strtof(text.c_str(), nullptr)); }

// A result of the study `base` with one input set to `value`, as the
// plain rows give it.
double resultWith(const std::vector<std::string>& base, const InputOption& input, float value,
                  const std::string& result) {
    const Csv csv = csvOf(setting(base, input.option, shortestText(value)));
    return stored(csv.at(0, result));
}

// The elasticity by hand: each input moved ±1% of its value and stored as
// a float, the difference taken over the values stored.  A negative rake
// is moved the same way: its "below" has the smaller magnitude.
TEST(Sensitivity, AgreesWithHandDifferences) {
    for (const float rake : {0.0f, -5.0f}) {
        const auto base = setting(workedExampleOptions(), "--rake", shortestText(rake));
        const Csv sensitivity = csvOf(with(base, {"--sensitivity"}));
        for (InputOption input : kInputs) {
            if (input.symbol == std::string("Gam")) input.value = rake;
            if (input.value == 0) continue;
            const float below = static_cast<float>(static_cast<double>(input.value) * 0.99);
            const float above = static_cast<float>(static_cast<double>(input.value) * 1.01);
            for (const std::string result : {"Temp", "M", "YT", "Qsoz"}) {
                SCOPED_TRACE(std::string(input.symbol) + " -> " + result + ", rake " + shortestText(rake));
                const double r0 = stored(csvOf(base).at(0, result));
                const double dr = resultWith(base, input, above, result) - resultWith(base, input, below, result);
                const double dx = static_cast<double>(above) - static_cast<double>(below);
                const double hand = (dr / r0) / (dx / static_cast<double>(input.value));
                const std::size_t row = rowOf(sensitivity, input.symbol, result);
                // Four significant digits, or an absolute hundred-thousandth
                // for an elasticity near 0.
                EXPECT_NEAR(number(sensitivity.at(row, "elasticity")), hand, std::max(1e-5, std::fabs(hand) * 1e-3));
                EXPECT_NEAR(number(sensitivity.at(row, "derivative")), dr / dx, std::fabs(dr / dx) * 1e-3 + 1e-9);
                EXPECT_EQ(sensitivity.at(row, "note"), "");
            }
        }
    }
}

// The figures a planner reads for the temperature of the worked example.
TEST(Sensitivity, WorkedExampleTemperature) {
    const Csv csv = csvOf(with(workedExampleOptions(), {"--sensitivity", "--columns", "Temp"}));
    const struct {
        const char* input;
        double elasticity;
    } kCases[] = {{"Np", -2.0}, {"Dc", -1.7}, {"S", 1.2}, {"Tstr", -0.95}, {"p", -0.47}};
    for (const auto& c : kCases) {
        EXPECT_NEAR(number(csv.at(rowOf(csv, c.input, "Temp"), "elasticity")), c.elasticity, 0.03) << c.input;
    }
    ASSERT_EQ(csv.rows.size(), kInputs.size()) << "one row for each input, of the one result named";
}

// The rake of the worked example is 0: moved by ±0.01°, its derivative
// alone, said so in the row.
TEST(Sensitivity, InputAtZeroGivesItsDerivative) {
    const Csv csv = csvOf(with(workedExampleOptions(), {"--sensitivity", "--columns", "Temp"}));
    const std::size_t row = rowOf(csv, "Gam", "Temp");
    EXPECT_EQ(csv.at(row, "elasticity"), "");
    EXPECT_EQ(csv.at(row, "note"), "input-zero");
    EXPECT_EQ(csv.at(row, "derivativeUnit"), "degC/deg");
    const InputOption& rake = kInputs[5];
    const double hand = (resultWith(workedExampleOptions(), rake, 0.01f, "Temp") -
                         resultWith(workedExampleOptions(), rake, -0.01f, "Temp")) /
                        (static_cast<double>(0.01f) - static_cast<double>(-0.01f));
    EXPECT_NEAR(number(csv.at(row, "derivative")), hand, std::fabs(hand) * 1e-3);
}

// A point that faults has no figures, one with a warning keeps its figures
// but names the warnings, and an input whose step does not store has none:
// no made-up number.
TEST(Sensitivity, FaultsAndWarningsAreSaid) {
    const Csv faulted =
        csvOf(setting(with(workedExampleOptions(), {"--sensitivity", "--columns", "Temp"}), "--diameter", "0"), 1);
    for (std::size_t r = 0; r < faulted.rows.size(); ++r) {
        EXPECT_EQ(faulted.at(r, "note"), "faulted");
        EXPECT_EQ(faulted.at(r, "elasticity"), "");
        EXPECT_EQ(faulted.at(r, "derivative"), "");
    }
    // Almost no net heat: the net heat held at its floor.
    const Csv warned =
        csvOf(setting(setting(with(workedExampleOptions(), {"--sensitivity", "--columns", "Temp"}), "--speed", "2121"),
                      "--feed",
                      "0.049"));
    const std::size_t row = rowOf(warned, "Np", "Temp");
    EXPECT_NE(warned.at(row, "note").find("warned:heat-clamped"), std::string::npos) << warned.at(row, "note");
    EXPECT_NE(warned.at(row, "elasticity"), "");
    // The least float's 1% stores as the float itself: no step, no figure.
    const Csv tiny =
        csvOf(setting(with(workedExampleOptions(), {"--sensitivity", "--columns", "Temp"}), "--rake", "1e-45"));
    EXPECT_EQ(tiny.at(rowOf(tiny, "Gam", "Temp"), "note"), "no-step");
    EXPECT_EQ(tiny.at(rowOf(tiny, "Gam", "Temp"), "derivative"), "");
}

// Each point's rows are named by the inputs that vary; JSON and the table
// give the figures CSV gives, SI units the derivative in SI units.
TEST(Sensitivity, FormatsAndPoints) {
    const auto study =
        with(setting(workedExampleOptions(), "--speed", "1000,1200"), {"--sensitivity", "--columns", "Temp,M"});
    const Csv csv = csvOf(study);
    ASSERT_EQ(csv.rows.size(), 2 * kInputs.size() * 2);
    EXPECT_EQ(csv.header.front(), "Np");
    EXPECT_EQ(csv.rows.front().front(), "1000");
    EXPECT_EQ(csv.rows.back().front(), "1200");

    const ProcessResult json = runStudy(with(study, {"--format", "json"}));
    ASSERT_EQ(json.exitStatus, 0) << json.errors;
    const nlohmann::json rows = nlohmann::json::parse(json.output);
    ASSERT_EQ(rows.size(), csv.rows.size());
    for (std::size_t r = 0; r < csv.rows.size(); ++r) {
        EXPECT_EQ(rows[r]["input"], csv.at(r, "input"));
        const std::string e = csv.at(r, "elasticity");
        if (e.empty()) EXPECT_TRUE(rows[r]["elasticity"].is_null());
        else EXPECT_DOUBLE_EQ(rows[r]["elasticity"].get<double>(), number(e));
    }

    const ProcessResult table = runStudy(study);
    ASSERT_EQ(table.exitStatus, 0) << table.errors;
    EXPECT_NE(table.output.find(csv.at(rowOf(csv, "S", "Temp"), "elasticity")), std::string::npos) << table.output;

    // The pressure in bar: the derivative per bar is the one per kG/cm²
    // over 0.980665; the elasticity has no unit.
    const Csv si = csvOf(with(
        setting(setting(with(workedExampleOptions(), {"--sensitivity", "--columns", "Temp"}), "--pressure", "49.03325"),
                "--feed",
                "0.1"),
        {"--units", "si"}));
    const Csv own = csvOf(with(workedExampleOptions(), {"--sensitivity", "--columns", "Temp"}));
    const std::size_t p = rowOf(own, "p", "Temp");
    EXPECT_EQ(si.at(p, "derivativeUnit"), "degC/bar");
    EXPECT_NEAR(number(si.at(p, "derivative")), number(own.at(p, "derivative")) / 0.980665, 0.01);
    EXPECT_NEAR(number(si.at(p, "elasticity")), number(own.at(p, "elasticity")), 0.002);
}

TEST(Sensitivity, UsageErrors) {
    const auto base = with(setting(workedExampleOptions(), "--feed", "0.01,0.02"), {"--sensitivity"});
    const struct {
        std::vector<std::string> more;
        const char* message;
    } kCases[] = {
        {{"--best", "max:Np"}, "--sensitivity: not with --best"},
        {{"--limit", "Temp<=900"}, "--sensitivity: not with --limit"},
        {{"--carry-loss"}, "--sensitivity: not with --carry-loss"},
        {{"--columns", "vc,Np"}, "--columns: 'vc' is neither an input nor a result"},
        {{"--columns", "Np"}, "--sensitivity needs a result"},
        {{"--plot", "-"}, "draws the tornado chart of one point; the study has 2 points"},
    };
    const auto one = with(workedExampleOptions(), {"--sensitivity", "--plot", "-"});
    const struct {
        std::vector<std::string> more;
        const char* message;
    } kChartCases[] = {
        {{"--y", "vc"}, "--y: 'vc' is not a result"},
        {{"--x", "Np"}, "--x shapes a line chart or a map"},
    };
    for (const auto& c : kChartCases) {
        const ProcessResult run = runStudy(with(one, c.more));
        EXPECT_EQ(run.exitStatus, 2) << c.message;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
    for (const auto& c : kCases) {
        const ProcessResult run = runStudy(with(base, c.more));
        EXPECT_EQ(run.exitStatus, 2) << c.message;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
}

// The tornado: the largest effect on top, as text and as SVG, the input
// at 0 last with its derivative.
TEST(Sensitivity, TornadoLargestFirst) {
    const ProcessResult text = runStudy(with(workedExampleOptions(), {"--sensitivity", "--plot", "-"}));
    ASSERT_EQ(text.exitStatus, 0) << text.errors;
    const std::vector<std::string> order = {"Np", "Dc", "S", "Tstr", "p", "phiOuter", "m", "phiInner", "Gam"};
    std::size_t at = 0;
    for (const std::string& input : order) {
        const std::size_t found = text.output.find("\n" + std::string(9 - input.size(), ' ') + input + " ", at);
        ASSERT_NE(found, std::string::npos) << input << " after the one before in\n" << text.output;
        at = found + 1;
    }
    EXPECT_NE(text.output.find("derivative -15.97 degC/deg (input-zero)"), std::string::npos) << text.output;

    const testing::ScratchFolder folder("tornado");
    ASSERT_TRUE(folder.made());
    const std::string svg = folder.file("tornado.svg");
    const ProcessResult file =
        runStudy(with(workedExampleOptions(), {"--sensitivity", "--plot", svg, "--columns", "Temp"}));
    ASSERT_EQ(file.exitStatus, 0) << file.errors;
    const std::string doc = testing::fileContents(svg);
    at = 0;
    for (const std::string& input : order) {
        const std::size_t found = doc.find(">" + input + "</text>", at);
        ASSERT_NE(found, std::string::npos) << input;
        at = found;
    }
    EXPECT_NE(file.output.find("Tstr"), std::string::npos) << "the rows as well as the chart";
}

}  // namespace
}  // namespace drill
