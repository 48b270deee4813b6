// Charts through the built program: an SVG file beside the rows, with the
// marks and labels of its points, limits and best point, valid XML that
// renders to a picture with a colour for each line of the grid; a chart as
// text in place of the rows, compared with reviewed charts; the
// exit statuses; the options' errors; a chart that cannot be written.
//
// The SVGs are read as documents: what they draw is counted by kind and
// colour, their labels found; two are reviewed drawings, compared byte for
// byte.  Their validity to xmllint and their pictures need xmllint,
// rsvg-convert and libpng (./test installs them); without them that test is
// skipped, and counted so.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/file_contents.h"
#include "support/scratch_folder.h"
#include "support/study_options.h"
#include "support/subprocess.h"
#include "support/svg_document.h"
#include "svg_chart.h"
#include "svg_elements.h"

#ifdef DRILLCALC_HAVE_PNG
#include <png.h>
#endif

namespace drill {
namespace {

using testing::ProcessResult;
using testing::runStudy;
using testing::SvgDocument;
using testing::SvgElement;
using testing::with;

ProcessResult shell(const std::string& command) { return testing::runWithInput("/bin/sh", "", {"-c", command}); }

bool have(const std::string& tool) { return shell("command -v " + tool + " >/dev/null").exitStatus == 0; }

bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// The drilling data of the dialogue's worked example but for the inputs
// given.
std::vector<std::string> study(const std::vector<std::string>& varied) {
    return testing::setting(testing::workedExampleOptions(), varied);
}

// Temperatures above the value range asked for: arrows at the frame.
std::vector<std::string> valueRangeStudy() {
    return study({"--speed",
                  "800,1200",
                  "--feed",
                  "0.002:0.03:0.002",
                  "--limit",
                  "Temp<=900",
                  "--best",
                  "max:S",
                  "--y-range",
                  "Temp=0:1500"});
}

// Thirteen speeds: a map, two limits' boundaries drawn over it.
std::vector<std::string> smallMapStudy() {
    return with(
        study({"--speed", "800:2000:100", "--feed", "0.002:0.03:0.002", "--limit", "Temp<=900", "--best", "max:S"}),
        {"--limit", "M<=300"});
}

// Three speeds, a map because it is asked for: one panel for each result.
std::vector<std::string> mapAskedForStudy() {
    return with(
        study({"--speed", "800,1200,1600", "--feed", "0.004:0.02:0.004", "--limit", "Temp<=900", "--y", "Temp,Pc"}),
        {"--map"});
}

// The worked example's drill over 31 speeds and 25 feeds: the operating
// window a narrow band between warned regions, the best point at 2000
// rev/min and 0.032 cm/rev.
std::vector<std::string> featureMapStudy() {
    return with(
        study({"--speed", "600:3600:100", "--feed", "0.002:0.05:0.002", "--limit", "Temp<=900", "--best", "max:S"}),
        {"--map"});
}

std::vector<std::string> logScaleStudy() {
    return with(study({"--speed", "800,1600", "--feed", "0.001:0.03:0.001", "--limit", "Temp<=900", "--y", "Temp,M"}),
                {"--log-y"});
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

// The picture the SVG renders to: not blank, and with a colour for each
// line of the grid and none for the line after the last.
void expectRendered(const std::string& svg, std::size_t lines, const std::string& label) {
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
}
#endif

// The marks of the charts, as the SVG draws them; those of a panel are in
// its group (<g>), the legend's samples outside any.
struct Marks {
    const SvgDocument& svg;

    // A line's runs of computed points in a panel: paths in its colour, cut
    // at the plot's frame.
    std::size_t runs(std::size_t line, int panel) const {
        std::size_t n = 0;
        for (const SvgElement* e :
             svg.find("path", {{"stroke", study::svgLineColour(line)}, {"fill", "none"}}, panel)) {
            if (e->has("clip-path") && e->attribute("stroke-width") == "1.6") n += testing::pathRuns(e->attribute("d"));
        }
        return n;
    }
    // A line's markers in a panel: filled within the limits, white inside
    // outside a limit.
    std::size_t markers(std::size_t line, int panel, bool hollow) const {
        const char* colour = study::svgLineColour(line);
        const char* fill = hollow ? "white" : colour;
        std::size_t n = 0;
        for (const char* shape : {"circle", "polygon"}) {
            n += svg.count(shape, {{"stroke", colour}, {"fill", fill}, {"stroke-width", "1.3"}}, panel);
        }
        return n;
    }
    // Arrows at the frame, for points beyond the value range.
    std::size_t arrows(std::size_t line, int panel) const {
        return svg.count(
            "path", {{"stroke", study::svgLineColour(line)}, {"fill", "none"}, {"stroke-width", "1.8"}}, panel);
    }
    // Crosses on the axis, for points whose calculation faulted.
    std::size_t crosses(std::size_t line, int panel) const {
        std::size_t n = 0;
        for (const SvgElement* e :
             svg.find("path", {{"stroke", study::svgLineColour(line)}, {"stroke-width", "1.8"}}, panel)) {
            n += e->has("fill") ? 0 : 1;
        }
        return n;
    }
    std::size_t warnedBands(int panel) const {
        return svg.count("path", {{"stroke", study::svg::kWarnedColour}}, panel);
    }
    std::size_t limitLines(int panel) const {
        return svg.count("path", {{"stroke", study::svg::kLimitColour}, {"stroke-dasharray", "8 4"}}, panel);
    }
    // The ring round the best point (of a map: black over white).
    std::size_t bestRings(int panel, const char* radius = "9") const {
        return svg.count("circle", {{"r", radius}, {"fill", "none"}, {"stroke", "black"}}, panel);
    }
};

// A study drawn as SVG into a scratch file: how the program ended, the
// file as written, and the file read as a document.
struct DrawnSvg {
    ProcessResult run;
    std::string text;
    SvgDocument svg{text};
};

DrawnSvg drawnSvg(const std::vector<std::string>& args) {
    const testing::ScratchFolder scratch("chart");
    const std::string file = scratch.file("chart.svg");
    ProcessResult run = runStudy(with(args, {"--plot", file}));
    return {std::move(run), testing::fileContents(file)};
}

// The last line of the same study's text chart: the best point's figures,
// as the SVG's label or legend gives them too.
std::string bestAsText(const std::vector<std::string>& args) {
    const std::string text = runStudy(with(args, {"--plot", "-"})).output;
    const std::size_t at = text.rfind("best: ");
    return at == std::string::npos ? "" : text.substr(at, text.find('\n', at) - at);
}

// The line charts as SVG: drawn beside the same rows, in colours the
// pictures' check finds.
struct LineChart {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> chart;  // --x, --y
    int status;
    std::vector<std::string> panels;  // their titles
    std::size_t lines;                // of each panel
    std::size_t points;               // of each line, each with a marker
    std::size_t faults;               // of each line
    std::size_t limits;               // lines of limits, in the first panel
    bool best;
    bool warned;  // some point has a warning
};

std::vector<LineChart> lineCharts() {
    return {
        {"feed at three speeds, a limit, the best point",
         study({"--speed", "800,1000,1200", "--feed", "0.002:0.03:0.002", "--limit", "Temp<=900", "--best", "max:S"}),
         {},
         0,
         {"Temp, °C"},
         3,
         15,
         0,
         1,
         true,
         true},
        {"diameter at two speeds, two results",
         study({"--speed", "600,1400", "--diameter", "10:40:2"}),
         {"--y", "M,Temp"},
         0,
         {"M, kG·cm", "Temp, °C"},
         2,
         16,
         0,
         0,
         false,
         true},
        {"a fault's gap", study({"--diameter", "0:40:5"}), {}, 1, {"Temp, °C"}, 1, 8, 1, 0, false, true},
        {"a single point", study({}), {}, 0, {"Temp, °C"}, 1, 1, 0, 0, false, false},
        {"SI units, speed across",
         study({"--units", "si", "--pressure", "30,60", "--speed", "500:2000:250"}),
         {"--x", "Np"},
         0,
         {"Temp, °C"},
         2,
         7,
         0,
         0,
         false,
         true},
    };
}

// Each line chart: its rows are the rows of the same study without one;
// its SVG has a panel for each result with each line drawn in it, a marker
// for each point, a cross for each fault, a band under the points that
// warn, the limit's line and the best point's ring and figures.
TEST(StudyChart, SvgBesideTheRows) {
    for (const LineChart& c : lineCharts()) {
        const ProcessResult rows = runStudy(c.args);
        const DrawnSvg drawn = drawnSvg(with(c.args, c.chart));
        EXPECT_EQ(drawn.run.exitStatus, c.status) << c.what << ": " << drawn.run.errors;
        EXPECT_EQ(drawn.run.output, rows.output) << c.what;
        EXPECT_EQ(drawn.text.rfind("<?xml", 0), 0u) << c.what;
        const SvgDocument& svg = drawn.svg;
        ASSERT_EQ(svg.fault(), "") << c.what;
        const Marks marks{svg};
        ASSERT_EQ(svg.groups(), static_cast<int>(c.panels.size())) << c.what;
        for (int p = 0; p < svg.groups(); ++p) {
            const std::string title = c.panels[static_cast<std::size_t>(p)];
            EXPECT_EQ(svg.find("text", {{"font-weight", "bold"}}, p).at(0)->text, title) << c.what;
            for (std::size_t l = 0; l < c.lines; ++l) {
                const std::string line = std::string(c.what) + ", " + title + ", line " + std::to_string(l);
                EXPECT_EQ(marks.runs(l, p), 1u) << line;
                EXPECT_EQ(marks.markers(l, p, false) + marks.markers(l, p, true), c.points) << line;
                EXPECT_EQ(marks.crosses(l, p), c.faults) << line;
                EXPECT_EQ(marks.arrows(l, p), 0u) << line;
            }
            EXPECT_EQ(marks.runs(c.lines, p) + marks.markers(c.lines, p, false), 0u) << c.what << ": a line too many";
            EXPECT_EQ(marks.limitLines(p), p == 0 ? c.limits : 0u) << c.what;
            EXPECT_EQ(marks.bestRings(p), c.best ? 1u : 0u) << c.what;
            EXPECT_EQ(marks.warnedBands(p) > 0, c.warned) << c.what;
        }
        EXPECT_EQ(svg.textCount("has a warning: no physical answer"), c.warned ? 1u : 0u) << c.what;
        if (c.limits > 0) {
            EXPECT_EQ(svg.textCount("within the limits"), 1u) << c.what;
            EXPECT_EQ(svg.textCount("outside a limit"), 1u) << c.what;
        }
        EXPECT_EQ(svg.textCount("calculation faulted (no value)"), c.faults > 0 ? 1u : 0u) << c.what;
        if (c.best) {
            const std::string best = bestAsText(with(c.args, c.chart));
            EXPECT_EQ(svg.textCount(best), 1u) << c.what << ": " << best;
        }
    }
}

// The reviewed text charts of tests/charts, where the characters' places are
// the point.  A change of drawing is reviewed and the file replaced by hand.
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
        {"value_range.txt", valueRangeStudy(), 0},
        // Thirteen speeds: a map, the limits' boundaries drawn over it.
        {"map_small.txt", smallMapStudy(), 0},
        // More feeds than rows: the best point's feed (0.032) is among the
        // rows shown, its mark on that row; the labels at even steps.
        {"map_best_row.txt", featureMapStudy(), 0},
        // The chip temperature setting known to ±20 °C: the robust window
        // marked within the operating window.  (Typed +-: a Windows command
        // line passes its arguments in the system's code page.)
        {"map_tolerance.txt", with(featureMapStudy(), {"--tolerance", "Tstr=+-20"}), 0},
    };
    for (const Case& c : cases) {
        const ProcessResult run = runStudy(with(c.args, {"--plot", "-"}));
        EXPECT_EQ(run.exitStatus, c.status) << c.file << ": " << run.errors;
        EXPECT_EQ(run.output, testing::fileContents(std::string(DRILLCALC_TEST_DATA) + "/charts/" + c.file)) << c.file;
    }
}

// The reviewed SVG drawings of tests/charts, where the layout is the point:
// a line chart whose labels keep clear of its lines and arrows, and a map
// of two panels with their colour scales.  A change of drawing is reviewed
// as a picture (rsvg-convert) and the file replaced by hand.
TEST(StudyChart, ReviewedSvgDrawings) {
    struct Case {
        const char* file;
        std::vector<std::string> args;
    };
    const std::vector<Case> cases = {
        {"value_range.svg", valueRangeStudy()},
        {"map_asked_for.svg", mapAskedForStudy()},
    };
    const testing::ScratchFolder scratch("chart");
    for (const Case& c : cases) {
        const std::string file = scratch.file(c.file);
        const ProcessResult run = runStudy(with(c.args, {"--plot", file}));
        ASSERT_EQ(run.exitStatus, 0) << c.file << ": " << run.errors;
        EXPECT_EQ(testing::fileContents(file),
                  testing::fileContents(std::string(DRILLCALC_TEST_DATA) + "/charts/" + c.file))
            << c.file;
    }
}

// A logarithmic scale: in each panel the ticks up are powers of ten, a
// constant factor apart at a constant distance; both lines in both panels,
// the limit's line in its own.
TEST(StudyChart, LogScaleAsSvg) {
    const DrawnSvg drawn = drawnSvg(logScaleStudy());
    ASSERT_EQ(drawn.run.exitStatus, 0) << drawn.run.errors;
    const SvgDocument& svg = drawn.svg;
    ASSERT_EQ(svg.fault(), "");
    ASSERT_EQ(svg.groups(), 2);
    const Marks marks{svg};
    for (int p = 0; p < 2; ++p) {
        // The tick labels up, right-aligned left of the plot, bottom to top.
        std::vector<std::pair<double, double>> ticks;  // value, y
        for (const SvgElement* e : svg.find("text", {{"text-anchor", "end"}}, p)) {
            ticks.emplace_back(std::stod(e->text), std::stod(e->attribute("y")));
        }
        ASSERT_GE(ticks.size(), 3u) << "panel " << p;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            const double decade = std::log10(ticks[i].first);
            EXPECT_NEAR(decade, std::round(decade), 1e-9) << ticks[i].first;
            if (i < 2) continue;
            EXPECT_NEAR(ticks[i].first / ticks[i - 1].first, ticks[i - 1].first / ticks[i - 2].first, 1e-9);
            EXPECT_NEAR(ticks[i].second - ticks[i - 1].second, ticks[i - 1].second - ticks[i - 2].second, 0.11);
        }
        EXPECT_LT(ticks.back().second, ticks.front().second) << "upwards";
        for (std::size_t l = 0; l < 2; ++l) {
            EXPECT_EQ(marks.runs(l, p), 1u) << "panel " << p << ", line " << l;
            EXPECT_EQ(marks.markers(l, p, false) + marks.markers(l, p, true), 30u) << "panel " << p << ", line " << l;
        }
        EXPECT_EQ(marks.runs(2, p), 0u);
        EXPECT_EQ(marks.limitLines(p), p == 0 ? 1u : 0u) << "panel " << p;
    }
    EXPECT_EQ(svg.textCount("Temp ≤ 900"), 1u);
    EXPECT_EQ(svg.textCount("Np = 800"), 1u);
    EXPECT_EQ(svg.textCount("Np = 1600"), 1u);
}

// A logarithmic range given: the ticks up stand within the panel's frame,
// two or more of them labelled, for a range of many decades a tick (the
// scale's powers of ten start below it) and for one that holds no 1, 2 or
// 5 × 10^k.
TEST(StudyChart, AGivenLogarithmicRangeKeepsItsTicksInTheFrame) {
    for (const char* range : {"3:1e12", "110:190"}) {
        const DrawnSvg drawn = drawnSvg(with(logScaleStudy(), {"--y-range", range}));
        ASSERT_EQ(drawn.run.exitStatus, 0) << drawn.run.errors;
        const SvgDocument& svg = drawn.svg;
        ASSERT_EQ(svg.fault(), "") << range;
        ASSERT_EQ(svg.groups(), 2) << range;
        for (int p = 0; p < 2; ++p) {
            const std::vector<const SvgElement*> frames = svg.find("rect", {{"fill", "none"}, {"stroke", "#444"}}, p);
            ASSERT_EQ(frames.size(), 1u) << range;
            const double top = std::stod(frames.front()->attribute("y"));
            const double bottom = top + std::stod(frames.front()->attribute("height"));
            const std::vector<const SvgElement*> labels = svg.find("text", {{"text-anchor", "end"}}, p);
            EXPECT_GE(labels.size(), 2u) << range << ", panel " << p;
            for (const SvgElement* label : labels) {
                const double tick = std::stod(label->attribute("y")) - 4;  // a label stands 4 px below its tick
                EXPECT_GE(tick, top) << range << ", panel " << p << ": " << label->text;
                EXPECT_LE(tick, bottom) << range << ", panel " << p << ": " << label->text;
            }
        }
    }
}

// A limit given again in other words (900.0, 9e2 for 900) is the limit
// given first: the rows list it once, by its first words, and the chart
// draws and labels it once.  A limit on the other side of the same value
// is a limit of its own.
TEST(StudyChart, ALimitGivenTwiceInOtherWordsIsDrawnOnce) {
    std::vector<std::string> args = study({"--speed", "800,1200", "--feed", "0.002:0.03:0.002"});
    for (const char* limit : {"Temp<=900", "S>=0.025", "Temp<=900.0", "Temp>=900", "Temp <= 9e2", "S>=2.5e-2"}) {
        args = with(args, {"--limit", limit});
    }
    const DrawnSvg drawn = drawnSvg(with(args, {"--format", "csv", "--columns", "violated"}));
    ASSERT_EQ(drawn.run.exitStatus, 0) << drawn.run.errors;
    for (const char* other : {"900.0", "9e2", "2.5e-2"}) {
        EXPECT_EQ(drawn.run.output.find(other), std::string::npos) << other << " in\n" << drawn.run.output;
    }
    EXPECT_NE(drawn.run.output.find("\nTemp<=900;S>=0.025,false\r\n"), std::string::npos) << drawn.run.output;
    EXPECT_NE(drawn.run.output.find("\nS>=0.025;Temp>=900,false\r\n"), std::string::npos) << drawn.run.output;
    const SvgDocument& svg = drawn.svg;
    ASSERT_EQ(svg.fault(), "");
    EXPECT_EQ(svg.textCount("Temp ≤ 900"), 1u);
    EXPECT_EQ(svg.textCount("Temp ≥ 900"), 1u);
    EXPECT_EQ(svg.textCount("Temp ≤ 900.0") + svg.textCount("Temp ≤ 9e2"), 0u);
    EXPECT_EQ(Marks{svg}.limitLines(0), 2u);
}

// A map: cells faded outside a limit and hatched where they warn, each
// limit's boundary in a dash of its own, the region within every limit
// outlined, the best point ringed and its figures given; the limits named
// in the legend.
TEST(StudyChart, MapAsSvg) {
    const DrawnSvg drawn = drawnSvg(smallMapStudy());
    ASSERT_EQ(drawn.run.exitStatus, 0) << drawn.run.errors;
    const SvgDocument& svg = drawn.svg;
    ASSERT_EQ(svg.fault(), "");
    ASSERT_EQ(svg.groups(), 1);
    EXPECT_EQ(svg.find("text", {{"font-weight", "bold"}}, 0).at(0)->text, "Temp, °C");
    EXPECT_GT(svg.count("rect", {{"fill", "white"}, {"fill-opacity", "0.55"}}, 0), 0u) << "faded cells";
    EXPECT_GT(svg.count("rect", {{"fill", "url(#warned)"}}, 0), 0u) << "hatched cells";
    EXPECT_GT(svg.count("rect", {{"fill", "#e4e4e4"}}, 0), 0u) << "the hatch on grey, no value's colour";
    EXPECT_EQ(svg.count("rect", {{"fill", "#9e9e9e"}}, 0), 0u) << "no cell faults";
    for (const char* dash : {"7 4", "2 3"}) {
        EXPECT_EQ(svg.count("path", {{"stroke", study::svg::kLimitColour}, {"stroke-dasharray", dash}}, 0), 1u) << dash;
        EXPECT_EQ(svg.count("path", {{"stroke", study::svg::kLimitColour}, {"stroke-dasharray", dash}}, -1), 1u)
            << dash << " in the legend";
    }
    EXPECT_EQ(svg.count("path", {{"stroke", "black"}, {"stroke-width", "2"}}, 0), 1u)
        << "the region within every limit";
    EXPECT_EQ(Marks{svg}.bestRings(0, "8"), 1u);
    EXPECT_EQ(svg.count("path", {{"stroke-dasharray", "6 3"}}), 0u) << "no robust window without tolerances";
    for (const char* text : {"Temp ≤ 900 °C",
                             "M ≤ 300 kG·cm",
                             "within every limit, no warning",
                             "outside a limit (faded)",
                             "has a warning: no physical answer",
                             "Np, rev/min",
                             "S, cm/rev"}) {
        EXPECT_GE(svg.textCount(text), 1u) << text;
    }
    EXPECT_EQ(svg.textCount(bestAsText(smallMapStudy())), 1u) << bestAsText(smallMapStudy());
    // No line chart's marks.
    EXPECT_EQ(svg.count("path", {{"stroke", study::svgLineColour(0)}}), 0u);
}

// With a tolerance the robust window is outlined within the operating
// window (a dashed white line on black), and the legend names the
// tolerance; the best point is the robust one.
TEST(StudyChart, MapOutlinesTheRobustWindow) {
    const std::vector<std::string> args = with(smallMapStudy(), {"--tolerance", "Tstr=+-20"});
    const DrawnSvg drawn = drawnSvg(args);
    ASSERT_EQ(drawn.run.exitStatus, 0) << drawn.run.errors;
    const SvgDocument& svg = drawn.svg;
    ASSERT_EQ(svg.fault(), "");
    EXPECT_EQ(svg.count("path", {{"stroke", "black"}, {"stroke-dasharray", "6 3"}}, 0), 1u);
    EXPECT_EQ(svg.count("path", {{"stroke", "white"}, {"stroke-dasharray", "6 3"}}, 0), 1u);
    EXPECT_EQ(svg.count("path", {{"stroke-dasharray", "6 3"}}, -1), 2u) << "the legend's sample";
    EXPECT_EQ(svg.count("path", {{"stroke", "black"}, {"stroke-width", "2"}}, 0), 1u) << "the operating window";
    EXPECT_EQ(svg.textCount("whole tolerance box within every limit, no warning (Tstr ± 20 °C)"), 1u);
    EXPECT_EQ(svg.textCount(bestAsText(args)), 1u) << bestAsText(args);
}

#ifdef DRILLCALC_HAVE_PNG
constexpr bool kPictures = true;
#else
constexpr bool kPictures = false;
#endif

// Every SVG the tests draw is valid XML to xmllint and renders to a picture
// that is not blank, with a colour for each line.
TEST(StudyChart, SvgIsValidXmlAndRendersToAPicture) {
    if (!kPictures) GTEST_SKIP() << "built without libpng (install libpng-dev)";
    if (!have("xmllint") || !have("rsvg-convert")) {
        GTEST_SKIP() << "xmllint or rsvg-convert missing (install libxml2-utils and librsvg2-bin)";
    }
    std::vector<std::pair<std::vector<std::string>, std::size_t>> drawings;  // the study, its lines
    for (const LineChart& c : lineCharts()) drawings.emplace_back(with(c.args, c.chart), c.lines);
    drawings.emplace_back(valueRangeStudy(), 2);
    drawings.emplace_back(logScaleStudy(), 2);
    drawings.emplace_back(smallMapStudy(), 0);
    drawings.emplace_back(mapAskedForStudy(), 0);
    drawings.emplace_back(with(smallMapStudy(), {"--tolerance", "Tstr=+-20"}), 0);
    const testing::ScratchFolder scratch("chart");
    int n = 0;
    for (const auto& [args, lines] : drawings) {
        const std::string file = scratch.file("chart" + std::to_string(++n) + ".svg");
        const std::string label = "drawing " + std::to_string(n);
        runStudy(with(args, {"--plot", file}));
        const ProcessResult valid = shell("xmllint --noout '" + file + "'");
        EXPECT_EQ(valid.exitStatus, 0) << label << ": " << valid.errors;
#ifdef DRILLCALC_HAVE_PNG
        expectRendered(file, lines, label);
#else
        (void)lines;
#endif
    }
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
    // The folder is what is wrong, and is named.
    const ProcessResult nowhere = runStudy(with(study({}), {"--plot", "/nonexistent/chart.svg"}));
    EXPECT_EQ(nowhere.exitStatus, 4);
    EXPECT_EQ(nowhere.output, "") << "nothing is computed";
    EXPECT_EQ(nowhere.errors, "drillcalc calc: cannot write in the folder '/nonexistent': No such file or directory\n");

    const ProcessResult noName = runStudy(with(study({}), {"--plot", ""}));
    EXPECT_EQ(noName.exitStatus, 2);
    EXPECT_EQ(noName.output, "") << "nothing is computed";
    EXPECT_EQ(noName.errors,
              "drillcalc calc: --plot: an empty name names no file; give --plot FILE.svg or --plot -\n"
              "Try 'drillcalc calc --help' for more information.\n");

    const ProcessResult full = runStudy(with(study({}), {"--plot", "/dev/full"}));
    EXPECT_EQ(full.exitStatus, 4);
    EXPECT_NE(full.output, "") << "the rows come first";
    EXPECT_EQ(full.errors, "drillcalc calc: write error: '/dev/full': No space left on device\n");

    std::string command = testing::programUnderTest() + " calc";
    for (const auto& a : study({})) command += " " + a;
    const ProcessResult text = shell(command + " --plot - >/dev/full");
    EXPECT_EQ(text.exitStatus, 4);
    EXPECT_EQ(text.errors, "drillcalc calc: write error: No space left on device\n");
}

// A chart through a symbolic link: the file the link leads to is written,
// made when there is none, and the link stays a link; a loop of links, and
// (as root, who can give a link to another user) a link another user
// planted in a shared folder, are refused and change nothing.
TEST(StudyChart, ThroughSymbolicLinks) {
    if (testing::programUnderTest() != DRILLCALC_BINARY) GTEST_SKIP() << "the links and owners of this system";
    struct Case {
        const char* what;
        const char* make;     // for sh in the scratch folder, making LINK
        const char* link;     // where LINK leads, as the link's text
        const char* written;  // the file that then holds a chart; "" for none
        const char* says;     // the end of the message; "" for none
        bool asRoot = false;
    };
    const Case cases[] = {
        {"to a file", "ln -s chart.svg LINK", "chart.svg", "chart.svg", ""},
        {"to no file yet", "mkdir sub; ln -s sub/new.svg LINK", "sub/new.svg", "sub/new.svg", ""},
        {"looping", "ln -s LINK LINK", "LINK", "", "Too many levels of symbolic links\n"},
        {"planted in a shared folder",
         "mkdir -m 1777 shared; ln -s ../chart.svg shared/LINK; chown -h 1234 shared/LINK",
         "../chart.svg",
         "",
         "owned by neither this user nor the folder's owner, is not followed\n",
         true},
    };
    const std::string oldChart = "<svg>the chart before</svg>\n";
    for (const Case& c : cases) {
        if (c.asRoot && ::geteuid() != 0) continue;
        const testing::ScratchFolder scratch("chart-link");
        shell("cd " + scratch.path() + " && printf '" + oldChart + "' > chart.svg && " + c.make);
        const std::string link = scratch.file(c.asRoot ? "shared/LINK" : "LINK");
        const ProcessResult r = runStudy(with(study({}), {"--plot", link}));
        const bool written = *c.written != '\0';
        EXPECT_EQ(r.exitStatus, written ? 0 : 4) << c.what << ": " << r.errors;
        const std::string says = c.says;
        EXPECT_TRUE(r.errors.size() >= says.size() &&
                    r.errors.compare(r.errors.size() - says.size(), says.size(), says) == 0)
            << c.what << ": " << r.errors;
        std::vector<char> text(256);
        const ssize_t length = ::readlink(link.c_str(), text.data(), text.size());
        EXPECT_EQ(std::string(text.data(), length > 0 ? static_cast<std::size_t>(length) : 0), c.link)
            << c.what << ": the link stays";
        if (written) {
            EXPECT_EQ(testing::fileContents(scratch.file(c.written)).rfind("<?xml", 0), 0u) << c.what;
        }
        if (!written || std::string(c.written) != "chart.svg") {
            EXPECT_EQ(testing::fileContents(scratch.file("chart.svg")), oldChart) << c.what;
        }
    }
}

// A replaced chart keeps its owner and group (as root, who may give it
// to them) and its permissions; a hard link to the old chart keeps the
// old chart.
TEST(StudyChart, AReplacedChartKeepsItsOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    if (testing::programUnderTest() != DRILLCALC_BINARY) GTEST_SKIP() << "the owners of this system's files";
    const testing::ScratchFolder scratch("chart-owner");
    const std::string chart = scratch.file("chart.svg");
    const std::string other = scratch.file("other.svg");
    shell("printf old > " + chart + " && chown 1234:2345 " + chart + " && chmod 640 " + chart + " && ln " + chart +
          " " + other);
    const ProcessResult r = runStudy(with(study({}), {"--plot", chart}));
    EXPECT_EQ(r.exitStatus, 0) << r.errors;
    struct stat facts {};
    ASSERT_EQ(::stat(chart.c_str(), &facts), 0);
    EXPECT_EQ(facts.st_uid, 1234u);
    EXPECT_EQ(facts.st_gid, 2345u);
    EXPECT_EQ(facts.st_mode & 07777, 0640u);
    EXPECT_EQ(testing::fileContents(chart).rfind("<?xml", 0), 0u);
    EXPECT_EQ(testing::fileContents(other), "old");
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
