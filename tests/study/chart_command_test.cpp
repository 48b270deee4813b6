// Charts through the built program: an SVG file beside the rows, valid XML
// that renders to a picture with a colour for each line of the grid; a
// chart as text in place of the rows, compared with reviewed charts; the
// exit statuses; the options' errors; a chart that cannot be written.
//
// The SVG checks need xmllint and rsvg-convert (./test installs them) and
// libpng to read the picture; without them they are skipped, saying so.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/file_contents.h"
#include "support/scratch_folder.h"
#include "support/study_options.h"
#include "support/subprocess.h"
#include "svg_chart.h"

#ifdef DRILLCALC_HAVE_PNG
#include <png.h>
#endif

namespace drill {
namespace {

using testing::ProcessResult;
using testing::runStudy;
using testing::with;

ProcessResult shell(const std::string& command) { return testing::runWithInput("/bin/sh", "", {"-c", command}); }

bool have(const std::string& tool) { return shell("command -v " + tool + " >/dev/null").exitStatus == 0; }

bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// The drilling data of the dialogue's worked example but for the inputs
// given.
std::vector<std::string> study(const std::vector<std::string>& varied) {
    return testing::setting(testing::workedExampleOptions(), varied);
}

#ifdef DRILLCALC_HAVE_PNG
struct Picture {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<unsigned char> rgba;

    // Pixels that are not (nearly) white.
    std::size_t inked() const {
        std::size_t n = 0;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
            n += rgba[i] < 240 || rgba[i + 1] < 240 || rgba[i + 2] < 240 ? 1 : 0;
        }
        return n;
    }
    // Pixels of exactly this colour ("#1f77b4").
    std::size_t ofColour(const std::string& hex) const {
        const unsigned long rgb = std::strtoul(hex.c_str() + 1, nullptr, 16);
        std::size_t n = 0;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
            n += rgba[i] == ((rgb >> 16) & 0xFF) && rgba[i + 1] == ((rgb >> 8) & 0xFF) && rgba[i + 2] == (rgb & 0xFF)
                     ? 1
                     : 0;
        }
        return n;
    }
};

std::optional<Picture> readPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    Picture picture{image.width, image.height, std::vector<unsigned char>(PNG_IMAGE_SIZE(image))};
    if (png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }
    return picture;
}
#endif

// The picture the SVG renders to: not blank, and with a colour for each
// line of the grid and none for the line after the last.
void expectRendered(const std::string& svg, std::size_t lines, const std::string& label) {
#ifdef DRILLCALC_HAVE_PNG
    const std::string png = svg + ".png";
    const ProcessResult render = shell("rsvg-convert '" + svg + "' -o '" + png + "'");
    ASSERT_EQ(render.exitStatus, 0) << label << ": " << render.errors;
    const std::optional<Picture> picture = readPng(png);
    ASSERT_TRUE(picture.has_value()) << label;
    EXPECT_EQ(picture->width, 720u) << label;
    EXPECT_GT(picture->inked(), picture->rgba.size() / 4 / 50) << label << ": next to blank";
    for (std::size_t l = 0; l < lines; ++l) {
        EXPECT_GT(picture->ofColour(study::svgLineColour(l)), 20u) << label << ": line " << l << " is not drawn";
    }
    EXPECT_EQ(picture->ofColour(study::svgLineColour(lines)), 0u) << label << ": a line too many";
#else
    (void)svg;
    (void)lines;
    (void)label;
    std::cout << "[  SKIPPED ] the picture's checks: built without libpng (install libpng-dev)\n";
#endif
}

// Each chart: its rows are the rows of the same study without one, its SVG
// is valid XML and renders to a picture of as many lines as the grid has.
TEST(StudyChart, SvgBesideTheRows) {
    if (!have("xmllint") || !have("rsvg-convert")) {
        GTEST_SKIP() << "xmllint or rsvg-convert missing (install libxml2-utils and librsvg2-bin)";
    }
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> chart;  // --x, --y
        int status;
        std::size_t lines;
    };
    const std::vector<Case> cases = {
        {"feed at three speeds, a limit, the best point",
         study({"--speed", "800,1000,1200", "--feed", "0.002:0.03:0.002", "--limit", "Temp<=900", "--best", "max:S"}),
         {},
         0,
         3},
        {"diameter at two speeds, two results",
         study({"--speed", "600,1400", "--diameter", "10:40:2"}),
         {"--y", "M,Temp"},
         0,
         2},
        {"a fault's gap", study({"--diameter", "0:40:5"}), {}, 1, 1},
        {"a single point", study({}), {}, 0, 1},
        {"SI units, speed across",
         study({"--units", "si", "--pressure", "30,60", "--speed", "500:2000:250"}),
         {"--x", "Np"},
         0,
         2},
    };
    const testing::ScratchFolder scratch("chart");
    int n = 0;
    for (const Case& c : cases) {
        const std::string svg = scratch.file("chart" + std::to_string(++n) + ".svg");
        const ProcessResult rows = runStudy(c.args);
        const ProcessResult drawn = runStudy(with(with(c.args, c.chart), {"--plot", svg}));
        EXPECT_EQ(drawn.exitStatus, c.status) << c.what << ": " << drawn.errors;
        EXPECT_EQ(drawn.output, rows.output) << c.what;
        const std::string text = testing::fileContents(svg);
        EXPECT_EQ(text.rfind("<?xml", 0), 0u) << c.what;
        const ProcessResult valid = shell("xmllint --noout '" + svg + "'");
        EXPECT_EQ(valid.exitStatus, 0) << c.what << ": " << valid.errors;
        expectRendered(svg, c.lines, c.what);
    }
}

// The reviewed charts of tests/charts.  DRILLCALC_UPDATE_CHARTS=1 writes
// what the program draws in their place, to be reviewed again.
TEST(StudyChart, TextInPlaceOfTheRows) {
    struct Case {
        const char* file;
        std::vector<std::string> args;
        int status;
    };
    const std::vector<Case> cases = {
        {"feed_two_speeds.txt",
         study({"--speed", "800,1200", "--feed", "0.004:0.02:0.002", "--limit", "Temp<=900", "--best", "max:S"}),
         0},
        {"diameter_faults.txt", study({"--diameter", "0:40:5", "--y", "M,Temp"}), 1},
        // Temperatures above the range: arrows at the frame.
        {"value_range.txt",
         study({"--speed",
                "800,1200",
                "--feed",
                "0.002:0.03:0.002",
                "--limit",
                "Temp<=900",
                "--best",
                "max:S",
                "--y-range",
                "Temp=0:1500"}),
         0},
        // Thirteen speeds: a map, the limits' boundaries drawn over it.
        {"map_small.txt",
         with(study(
                  {"--speed", "800:2000:100", "--feed", "0.002:0.03:0.002", "--limit", "Temp<=900", "--best", "max:S"}),
              {"--limit", "M<=300"}),
         0},
    };
    for (const Case& c : cases) {
        const std::string path = std::string(DRILLCALC_TEST_DATA) + "/charts/" + c.file;
        const ProcessResult run = runStudy(with(c.args, {"--plot", "-"}));
        EXPECT_EQ(run.exitStatus, c.status) << c.file << ": " << run.errors;
        if (std::getenv("DRILLCALC_UPDATE_CHARTS") != nullptr) {
            std::ofstream(path, std::ios::binary) << run.output;
            continue;
        }
        EXPECT_EQ(run.output, testing::fileContents(path)) << c.file << " (DRILLCALC_UPDATE_CHARTS=1 writes it anew)";
    }
}

// Maps, logarithmic scales and value ranges as SVG: each the reviewed
// drawing of tests/charts, valid XML, and rendered to a picture that is not
// blank.
TEST(StudyChart, MapsAndValueRangesAsSvg) {
    struct Case {
        const char* file;
        std::vector<std::string> args;
        std::size_t lines = 0;  // of a line chart
    };
    const std::vector<Case> cases = {
        {"map_small.svg",
         with(study(
                  {"--speed", "800:2000:100", "--feed", "0.002:0.03:0.002", "--limit", "Temp<=900", "--best", "max:S"}),
              {"--limit", "M<=300"})},
        {"map_asked_for.svg",
         with(study(
                  {"--speed", "800,1200,1600", "--feed", "0.004:0.02:0.004", "--limit", "Temp<=900", "--y", "Temp,Pc"}),
              {"--map"})},
        {"log_scale.svg",
         with(study({"--speed", "800,1600", "--feed", "0.001:0.03:0.001", "--limit", "Temp<=900", "--y", "Temp,M"}),
              {"--log-y"}),
         2},
        {"value_range.svg",
         study({"--speed",
                "800,1200",
                "--feed",
                "0.002:0.03:0.002",
                "--limit",
                "Temp<=900",
                "--best",
                "max:S",
                "--y-range",
                "Temp=0:1500"}),
         2},
    };
    const bool tools = have("xmllint") && have("rsvg-convert");
    const testing::ScratchFolder scratch("chart");
    for (const Case& c : cases) {
        const std::string svg = scratch.file(c.file);
        const ProcessResult run = runStudy(with(c.args, {"--plot", svg}));
        ASSERT_EQ(run.exitStatus, 0) << c.file << ": " << run.errors;
        const std::string drawn = testing::fileContents(svg);
        const std::string path = std::string(DRILLCALC_TEST_DATA) + "/charts/" + c.file;
        if (std::getenv("DRILLCALC_UPDATE_CHARTS") != nullptr) {
            std::ofstream(path, std::ios::binary) << drawn;
        } else {
            EXPECT_EQ(drawn, testing::fileContents(path)) << c.file << " (DRILLCALC_UPDATE_CHARTS=1 writes it anew)";
        }
        if (!tools) continue;
        const ProcessResult valid = shell("xmllint --noout '" + svg + "'");
        EXPECT_EQ(valid.exitStatus, 0) << c.file << ": " << valid.errors;
        expectRendered(svg, c.lines, c.file);
    }
    if (!tools) std::cout << "[  SKIPPED ] xmllint or rsvg-convert missing (install libxml2-utils and librsvg2-bin)\n";
}

TEST(StudyChart, HelpDescribesTheOptions) {
    const ProcessResult help = runStudy({"--help"});
    for (const char* option : {"--plot FILE", "--x NAME", "--y LIST", "--map", "--y-range", "--log-y"}) {
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    }
}

TEST(StudyChart, UsageErrors) {
    struct Case {
        std::vector<std::string> args;  // options with values
        bool plot;                      // with --plot FILE
        const char* says;
        std::vector<std::string> flags{};
    };
    const std::vector<Case> cases = {
        {{"--x", "S"}, false, "--x shapes a chart: give --plot FILE.svg or --plot -"},
        {{"--y", "M"}, false, "--y shapes a chart: give --plot FILE.svg or --plot -"},
        {{"--x", "Temp"}, true, "--x: 'Temp' is not an input"},
        {{"--y", "Temp,Dc"}, true, "--y: 'Dc' is not a result"},
        {{"--speed", "500:1500:100", "--pressure", "30,50", "--feed", "0.001:0.02:0.001"},
         true,
         "--plot: more than 10 lines, one for each combination of Np (11 values) and p (2 values); give Np at most 5 "
         "values"},
        {{}, false, "--map shapes a chart: give --plot FILE.svg or --plot -", {"--map"}},
        {{"--y-range", "0:1"}, false, "--y-range shapes a chart: give --plot FILE.svg or --plot -"},
        {{}, false, "--log-y shapes a chart: give --plot FILE.svg or --plot -", {"--log-y"}},
        {{"--feed", "0.01:0.02:0.005"},
         true,
         "--map: a map is drawn of a study that varies two inputs, one of them the --x; the study varies 1 (S)",
         {"--map"}},
        {{"--y-range", "9:1"}, true, "--y-range: '9:1': LO must be below HI"},
        {{"--speed", "1:1001:1", "--feed", "0.001:1:0.001"},
         true,
         "--plot: a chart draws at most 1000000 points; the study has 1001000"},
    };
    const testing::ScratchFolder scratch("chart");
    const std::string svg = scratch.file("refused.svg");
    for (const Case& c : cases) {
        const std::vector<std::string> args =
            with(c.plot ? with(study(c.args), {"--plot", svg}) : study(c.args), c.flags);
        const ProcessResult r = runStudy(args);
        EXPECT_EQ(r.exitStatus, 2) << c.says << ": " << r.errors;
        EXPECT_EQ(r.output, "") << c.says;
        EXPECT_EQ(r.errors,
                  std::string("drillcalc calc: ") + c.says + "\nTry 'drillcalc calc --help' for more information.\n");
        EXPECT_FALSE(exists(svg)) << c.says << ": nothing is written on a usage error";
    }
}

TEST(StudyChart, AChartThatCannotBeWritten) {
    const ProcessResult nowhere = runStudy(with(study({}), {"--plot", "/nonexistent/chart.svg"}));
    EXPECT_EQ(nowhere.exitStatus, 4);
    EXPECT_EQ(nowhere.output, "") << "nothing is computed";
    EXPECT_EQ(nowhere.errors, "drillcalc calc: cannot write '/nonexistent/chart.svg': No such file or directory\n");

    const ProcessResult full = runStudy(with(study({}), {"--plot", "/dev/full"}));
    EXPECT_EQ(full.exitStatus, 4);
    EXPECT_NE(full.output, "") << "the rows come first";
    EXPECT_EQ(full.errors, "drillcalc: write error: '/dev/full': No space left on device\n");

    std::string command = testing::programUnderTest() + " calc";
    for (const auto& a : study({})) command += " " + a;
    const ProcessResult text = shell(command + " --plot - >/dev/full");
    EXPECT_EQ(text.exitStatus, 4);
    EXPECT_EQ(text.errors, "drillcalc: write error: No space left on device\n");
}

// A chart file is replaced only by a complete chart: a study that ends
// without one, one that is interrupted, one whose file cannot take the whole
// chart, and one that would draw over its own points all leave the file as
// it was, and no temporary file behind.
TEST(StudyChart, TheFileIsReplacedOnlyByACompleteChart) {
    const std::string program = testing::programUnderTest();
    if (program != DRILLCALC_BINARY) GTEST_SKIP() << "signals and limits of the system's own processes";
    struct Case {
        const char* what;
        std::string command;  // for sh, with CHART for the chart file in FOLDER and POINTS for a file of points
        int status;
        const char* says;
    };
    auto command = [&](const std::vector<std::string>& args) {
        std::string line = program + " calc";
        for (const auto& a : args) line += " '" + a + "'";
        return line;
    };
    const std::string base = command(study({"--feed", "0.005:0.03:0.005"}));
    // Seconds of computing on one core (a million points), long enough to
    // be interrupted.
    const std::string longStudy = command(study({"--speed", "1:100000:1", "--diameter", "10:19:1"})) +
                                  " --x Np --y M --jobs 1 --plot CHART >/dev/null";
    const std::vector<Case> cases = {
        {"no best point", base + " --limit 'Temp<=10' --best max:S --plot CHART", 3, "no point keeps every limit"},
        // Interrupted once the chart's temporary file is there: the study is
        // under way (at most five seconds of looking for it).
        {"interrupted",
         longStudy + " & i=0; until set -- FOLDER/.chart.svg.*; [ -e \"$1\" ] || [ $i -eq 500 ]; do sleep 0.01; " +
             "i=$((i+1)); done; kill -TERM $!; wait $!",
         128 + SIGTERM,
         ""},
        {"a file too large, the signal ignored",
         "ulimit -f 1; trap '' XFSZ; " + base + " --plot CHART >/dev/null",
         4,
         "write error: '"},
        {"a file too large", "ulimit -f 1; " + base + " --plot CHART >/dev/null", 128 + SIGXFSZ, ""},
        {"the input file", base + " --input POINTS --plot POINTS", 2, "is the input file"},
        {"a link to the input file",
         "ln -s POINTS CHART; " + base + " --input CHART --plot POINTS",
         2,
         "is the input file"},
    };
    for (const Case& c : cases) {
        const testing::ScratchFolder scratch("chart");
        const std::string chart = scratch.file("chart.svg");
        const std::string points = scratch.file("points.csv");
        const std::string oldChart = "<svg>the chart before</svg>\n";
        const std::string oldPoints = "Tstr\n100\n200\n";
        std::string script = "printf '" + oldChart;
        script.append("' > ").append(chart).append("; printf '").append(oldPoints).append("' > ").append(points);
        shell(script);
        std::string line = c.command;
        for (const auto& [name, path] :
             {std::pair{"CHART", chart}, std::pair{"POINTS", points}, std::pair{"FOLDER", scratch.path()}}) {
            for (std::size_t at = line.find(name); at != std::string::npos; at = line.find(name, at)) {
                line.replace(at, std::string(name).size(), path);
            }
        }
        if (c.command.find("ln -s") != std::string::npos) std::remove(chart.c_str());
        const ProcessResult r = shell(line);
        EXPECT_EQ(r.exitStatus, c.status) << c.what << ": " << r.errors;
        EXPECT_NE(r.errors.find(c.says), std::string::npos) << c.what << ": " << r.errors;
        if (c.command.find("ln -s") == std::string::npos) {
            EXPECT_EQ(testing::fileContents(chart), oldChart) << c.what;
        }
        EXPECT_EQ(testing::fileContents(points), oldPoints) << c.what;
        const ProcessResult left = shell("ls -A " + scratch.file(""));
        EXPECT_EQ(left.output.find(".chart"), std::string::npos) << c.what << ": " << left.output;
    }
    // In place of the rows, nothing is drawn either when there is no best point.
    const ProcessResult text = shell(base + " --limit 'Temp<=10' --best max:S --plot -");
    EXPECT_EQ(text.exitStatus, 3);
    EXPECT_EQ(text.output, "");
}

}  // namespace
}  // namespace drill
