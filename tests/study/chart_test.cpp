// The chart of a study: its scales (round-number ticks, logarithmic, a
// range given), the input across and the lines of the other inputs that
// vary with their legend, limits, the marks of points outside a limit, of
// faults and of the best point, and the gap a fault leaves in both
// renderings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "chart_plan.h"
#include "encoding.h"
#include "line_collector.h"
#include "points.h"
#include "scale.h"
#include "support/real_values.h"
#include "svg_chart.h"
#include "text_chart.h"
#include "usage_error.h"
#include "value_list.h"

namespace drill {
namespace {

using namespace study;

std::string labels(const Scale& scale) {
    std::string text;
    for (const Tick& t : scale.ticks) text += (text.empty() ? "" : " ") + t.label;
    return text;
}

TEST(ChartScale, RoundTicks) {
    struct Case {
        double lo, hi;
        int intervals;
        const char* ticks;
    };
    const std::vector<Case> cases = {
        {0.005, 0.03, 8, "0.005 0.01 0.015 0.02 0.025 0.03"},  // a feed range, ends on ticks
        {669.58, 1487.5, 5, "600 800 1000 1200 1400 1600"},
        {0.3, 0.7, 4, "0.3 0.4 0.5 0.6 0.7"},  // 0.3 / 0.1 is not quite 3
        {static_cast<double>(0.01f),
         static_cast<double>(0.02f),
         6,
         "0.01 0.012 0.014 0.016 0.018 0.02"},  // stored a little below 0.01
        {-3, 7, 5, "-4 -2 0 2 4 6 8"},          // across zero
        {-0.03, -0.005, 5, "-0.03 -0.025 -0.02 -0.015 -0.01 -0.005"},
        {920.8516, 920.8516, 5, "800 850 900 950 1000 1050"},  // a single point: a tenth either side
        {0, 0, 5, "-1 -0.5 0 0.5 1"},
        {0.001, 0.001, 5, "0.0009 0.00095 0.001 0.00105 0.0011"},
        {0.0012, 0.0047, 5, "0.001 0.002 0.003 0.004 0.005"},
        {0, 1e5, 5, "0 20000 40000 60000 80000 100000"},
        {1e5, 1e5, 4, "90000 95000 100000 105000 110000"},
        {1.2e-7, 4.9e-7, 4, "1e-7 2e-7 3e-7 4e-7 5e-7"},  // steps below 10^-5 in exponents
        {2e9, 8.5e9, 4, "2e9 4e9 6e9 8e9 1e10"},
        {1000, 1000.0001, 5, "1000 1000.00002 1000.00004 1000.00006 1000.00008 1000.0001"},
    };
    for (const Case& c : cases) {
        const Scale s = roundScale(c.lo, c.hi, c.intervals);
        const std::string label = std::to_string(c.lo) + ".." + std::to_string(c.hi);
        EXPECT_EQ(labels(s), c.ticks) << label;
        // The ends reach the values, or all but a hundredth of a step.
        const double step = s.ticks.at(1).value - s.ticks.at(0).value;
        EXPECT_LE(s.min, c.lo + step / 100) << label;
        EXPECT_GE(s.max, c.hi - step / 100) << label;
        EXPECT_LE(s.ticks.size(), static_cast<std::size_t>(c.intervals) + 2) << label;
        EXPECT_EQ(s.ticks.front().value, s.min) << label;
        EXPECT_EQ(s.ticks.back().value, s.max) << label;
    }
}

TEST(ChartScale, LogarithmicAndGivenRanges) {
    EXPECT_EQ(labels(logScale(0.035, 14500, 5)), "0.01 1 100 10000 1000000");
    EXPECT_EQ(labels(logScale(120, 900, 6)), "100 200 500 1000");
    const Scale log = logScale(1, 1000, 3);
    EXPECT_DOUBLE_EQ(log.fraction(10), 1.0 / 3);
    EXPECT_LT(log.fraction(0), 0) << "a value not above 0 lies below a logarithmic scale";
    // A range given is kept as it is; the round ticks within it.
    const Scale given = fixedScale(0, 1500, 5, false);
    EXPECT_EQ(given.min, 0);
    EXPECT_EQ(given.max, 1500);
    EXPECT_EQ(labels(given), "0 500 1000 1500");
    EXPECT_EQ(labels(fixedScale(850, 1010, 4, false)), "850 900 950 1000");
    EXPECT_GT(given.fraction(2000), 1);
}

// A range given keeps its ticks within it, measured along the axis (a
// billionth of it beyond an end), and labels at least two of them: a
// logarithmic range of many decades a tick does not start at a power of
// ten below it, and a range between two round ticks gets finer ones.
TEST(ChartScale, GivenRangesHaveTwoTicksWithin) {
    struct Case {
        double lo, hi;
        int intervals;
        bool logarithmic;
        const char* ticks;
    };
    const std::vector<Case> cases = {
        {3, 1e12, 5, true, "1000 1000000 1e9 1e12"},  // three decades a tick, the first 1 below 3
        {2, 5e4, 2, true, "100 10000"},               // one power of ten within: every second one
        {150, 900, 6, true, "200 500"},
        {1.5, 4.5, 5, true, "2 3 4"},            // only 2 of 1, 2, 5 × 10^k within: round steps
        {110, 190, 5, true, "120 140 160 180"},  // none of them within
        {1, 1000, 3, true, "1 10 100 1000"},
        {110, 190, 2, false, "120 140 160 180"},  // between 100 and 200, with 150 alone
        {101, 149, 2, false, "120 140"},
        {-190, -110, 2, false, "-180 -160 -140 -120"},
        {1000,
         1000.0000000001,
         5,
         false,
         "1e3 1.00000000000002e3 1.00000000000004e3 1.00000000000006e3 1.00000000000008e3 1.0000000000001e3"},
    };
    for (const Case& c : cases) {
        const Scale s = fixedScale(c.lo, c.hi, c.intervals, c.logarithmic);
        EXPECT_EQ(labels(s), c.ticks) << c.lo << ":" << c.hi << (c.logarithmic ? " log" : "");
        EXPECT_EQ(s.min, c.lo);
        EXPECT_EQ(s.max, c.hi);
    }
}

// Random ranges, from a fraction of a part in 10^12 of their values wide to
// twenty decades, of either sign when linear: every scale has two ticks or
// more, in order, labelled with their values; a range given holds its ticks
// within it, a scale about the values reaches past them.
TEST(ChartScale, RandomRangesKeepTheirTicksInPlace) {
    std::mt19937_64 random(20261226);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    for (int trial = 0; trial < 600; ++trial) {
        const bool logarithmic = trial % 2 == 0;
        const int intervals = std::uniform_int_distribution<int>(1, 10)(random);
        double lo = 0;
        double hi = 0;
        if (logarithmic) {
            lo = std::pow(10.0, uniform(-12, 12));
            hi = lo * std::pow(10.0, std::pow(10.0, uniform(-6, 1.3)));
        } else {
            const double centre = trial % 10 == 1 ? 0 : (trial % 4 == 1 ? -1 : 1) * std::pow(10.0, uniform(-6, 9));
            const double width = (centre == 0 ? 1 : std::fabs(centre)) * std::pow(10.0, uniform(-12, 1));
            lo = centre - width * uniform(0, 1);
            hi = lo + width;
        }
        if (!(lo < hi)) continue;
        const std::string range = std::to_string(trial) + ": " + std::to_string(lo) + ":" + std::to_string(hi) +
                                  (logarithmic ? " log, " : ", ") + std::to_string(intervals) + " intervals";
        auto expectInOrderAndTrue = [&](const Scale& s, const char* which) {
            ASSERT_GE(s.ticks.size(), 2u) << which << " " << range;
            for (std::size_t k = 0; k < s.ticks.size(); ++k) {
                const Tick& t = s.ticks[k];
                if (k > 0) {
                    EXPECT_LT(s.ticks[k - 1].value, t.value) << which << " " << range;
                }
                EXPECT_NEAR(std::strtod(t.label.c_str(), nullptr), t.value, std::fabs(t.value) * 1e-12)
                    << which << " " << range << ": " << t.label;
            }
        };
        const Scale given = fixedScale(lo, hi, intervals, logarithmic);
        expectInOrderAndTrue(given, "given");
        for (const Tick& t : given.ticks) {
            EXPECT_GE(given.fraction(t.value), -1e-9) << range << ": " << t.label;
            EXPECT_LE(given.fraction(t.value), 1 + 1e-9) << range << ": " << t.label;
        }
        const Scale about = logarithmic ? logScale(lo, hi, intervals) : roundScale(lo, hi, intervals);
        expectInOrderAndTrue(about, "about");
        // Short of the values by rounding at most: a hundredth of a step.
        const double rounding = logarithmic ? 1e-9 : 0.01;
        EXPECT_GE(about.fraction(lo), -rounding) << range;
        EXPECT_LE(about.fraction(hi), 1 + rounding) << range;
    }
}

// A study of the given inputs' values (every other input at 1, the offset
// at 0: the point on the drill).
StudyPoints study(const std::map<Column, std::string>& values) {
    std::array<ValueList, kInputCount> lists;
    for (int i = 0; i < kInputCount; ++i) {
        const auto given = values.find(inputColumn(i));
        lists[static_cast<std::size_t>(i)] =
            ValueList::parse("--x",
                             given == values.end() ? (inputColumn(i) == Column::m ? "0" : "1") : given->second,
                             inputColumn(i),
                             study::bareUnit(inputColumn(i), Units::Own));
    }
    return {std::move(lists), std::nullopt};
}

// Made-up results: the chart only draws them.  Temp = 100 S + Np, M = 2 S,
// a thrust of 1: no warning but those of the inputs.
PointOutcome outcome(const CalculationInputs& in, bool faulted) {
    PointOutcome point;
    point.inputs = in;
    point.faulted = faulted;
    const float s = in.initial.S.value();
    point.results.Temp = Real::fromFloat(faulted ? 1e6f : 100 * s + in.initial.Np.value());
    point.results.M = Real::fromFloat(2 * s);
    point.results.YT = 1;
    return point;
}

struct Drawn {
    Chart chart;
    std::vector<PointOutcome> points;  // in row order
};

Drawn draw(const std::map<Column, std::string>& values, const ChartRequest& request = {},
           std::vector<Limit> limits = {}, const std::function<bool(const CalculationInputs&)>& faulted = {},
           std::optional<std::size_t> best = std::nullopt, Units units = Units::Own) {
    const StudyPoints points = study(values);
    LineCollector collector(planChart(request, points, units, std::move(limits)));
    Drawn drawn;
    StudyPoints::Cursor cursor(points, 0);
    for (std::uint64_t i = 0; i < points.count(); ++i, cursor.advance()) {
        drawn.points.push_back(outcome(cursor.inputs(), faulted && faulted(cursor.inputs())));
        collector.take(drawn.points.back());
    }
    std::vector<PointOutcome> bestPoint;
    if (best) bestPoint.push_back(drawn.points.at(*best));
    drawn.chart = collector.chart(bestPoint, {}, {5, 5});
    return drawn;
}

std::vector<double> xsOf(const Chart& chart, std::size_t line) {
    std::vector<double> xs;
    for (const ChartPoint& p : chart.panels.at(0).lines.at(line)) xs.push_back(chart.xOf(p));
    return xs;
}

// One line for each combination of the other inputs that vary, in the
// order of their first rows, its points in the order of x whatever the
// order of the values.
TEST(ChartLines, OneForEachCombinationOfTheOtherInputs) {
    const Chart chart = draw({{Column::Np, "800,1000"}, {Column::p, "40,50"}, {Column::S, "2,1,3"}}).chart;
    EXPECT_EQ(chart.x, Column::S);
    EXPECT_EQ(
        chart.legend,
        (std::vector<std::string>{"Np = 800, p = 40", "Np = 800, p = 50", "Np = 1000, p = 40", "Np = 1000, p = 50"}));
    ASSERT_EQ(chart.panels.size(), 1u);
    const Panel& panel = chart.panels[0];
    ASSERT_EQ(panel.lines.size(), 4u);
    for (std::size_t l = 0; l < 4; ++l) EXPECT_EQ(xsOf(chart, l), (std::vector<double>{1, 2, 3})) << l;
    EXPECT_EQ(panel.yOf(panel.lines[2][0]), 1100);  // Np = 1000, S = 1
    EXPECT_EQ(chart.xTitle, "S, cm/rev");
    EXPECT_EQ(panel.title, "Temp, °C");
    EXPECT_EQ(chart.title, "Dc = 1 mm, phiOuter = 1°, phiInner = 1°, m = 0 mm, Gam = 1°, Tstr = 1 °C");
}

TEST(ChartLines, TheInputAcross) {
    struct Case {
        std::map<Column, std::string> values;
        std::optional<std::string> x;
        Column across;
        std::size_t lines;
    };
    const std::vector<Case> cases = {
        {{{Column::Np, "1,2,3"}, {Column::S, "1,2"}}, std::nullopt, Column::Np, 2},     // the most values
        {{{Column::Np, "1,2"}, {Column::S, "1,2"}}, std::nullopt, Column::S, 2},        // of equals the faster
        {{{Column::Np, "1,1,1,2"}, {Column::S, "1,2,3"}}, std::nullopt, Column::S, 2},  // values, not entries
        {{}, std::nullopt, Column::S, 1},                                               // a single point
        {{{Column::Dc, "10:40:5"}}, std::nullopt, Column::Dc, 1},
        {{{Column::Np, "1,2,3"}, {Column::S, "1,2"}}, "S", Column::S, 3},
        {{{Column::Np, "1,2,3"}}, "Dc", Column::Dc, 3},  // an input of one value: a point a line
    };
    for (const Case& c : cases) {
        const Chart chart = draw(c.values, {c.x, std::nullopt}).chart;
        EXPECT_EQ(chart.x, c.across) << c.values.size() << " " << c.x.value_or("");
        EXPECT_EQ(chart.legend.size(), c.lines) << c.values.size() << " " << c.x.value_or("");
    }
    const Chart single = draw({}).chart;
    EXPECT_EQ(single.legend, std::vector<std::string>{""});
    EXPECT_LT(single.xScale.min, 1);  // a range round the one value
    EXPECT_GT(single.xScale.max, 1);
}

TEST(ChartLines, WhatIsRefused) {
    struct Case {
        std::map<Column, std::string> values;
        ChartRequest request;
        const char* says;
    };
    const std::vector<Case> cases = {
        // The advice is what would draw it: as few values as the other
        // inputs leave room for, or an input across whose lines would be few
        // enough; never an input across that gives as many lines again.
        {{{Column::Np, "1:4:1"}, {Column::p, "1:6:1"}, {Column::S, "1:10:1"}},
         {},
         "--plot: more than 10 lines, one for each combination of Np (4 values) and p (6 values); give p at most 2 "
         "values"},
        {{{Column::Np, "1:11:1"}, {Column::p, "1,2"}, {Column::S, "1:20:1"}},
         {},
         "one for each combination of Np (11 values) and p (2 values); give Np at most 5 values"},
        {{{Column::Np, "1:11:1"}, {Column::p, "1,2"}, {Column::S, "1:5:1"}},
         {"S", std::nullopt},
         "give Np at most 5 values, or draw Np across with --x Np"},
        // A map is of two inputs; its colour scale is linear.
        {{{Column::Np, "1:11:1"}, {Column::p, "1,2"}, {Column::S, "1:5:1"}},
         {std::nullopt, std::nullopt, true},
         "--map: a map is drawn of a study that varies two inputs, one of them the --x; the study varies 3 (Np, p, S)"},
        {{{Column::S, "1:5:1"}}, {std::nullopt, std::nullopt, true}, "the study varies 1 (S)"},
        {{{Column::Np, "1:3:1"}, {Column::S, "1:5:1"}}, {"Dc", std::nullopt, true}, "and --x names neither"},
        {{{Column::Np, "1:3:1"}, {Column::Gam, "0,-0"}},
         {"Np", std::nullopt, true},
         "--map: Gam has one value across a map (a value and its negative zero are one); a map needs two"},
        {{{Column::Np, "1:3:1"}, {Column::S, "1:5:1"}},
         {std::nullopt, std::nullopt, true, {}, true},
         "--log-y: a map's colour scale is linear"},
        // Value ranges.
        {{}, {std::nullopt, std::nullopt, false, {"1"}}, "--y-range: '1' is not LO:HI or NAME=LO:HI"},
        {{}, {std::nullopt, std::nullopt, false, {"5:1"}}, "--y-range: '5:1': LO must be below HI"},
        {{}, {std::nullopt, std::nullopt, false, {"a:1"}}, "--y-range: 'a:1': 'a' is not a number"},
        {{}, {std::nullopt, std::nullopt, false, {"0:1e400"}}, "'1e400' is too large for a chart's scale"},
        {{}, {std::nullopt, std::nullopt, false, {"M=0:1"}}, "'M' is not a result drawn (--y)"},
        {{}, {std::nullopt, std::nullopt, false, {"0:1", "0:2"}}, "LO:HI for every panel is given twice"},
        {{}, {std::nullopt, std::nullopt, false, {"Temp=0:1", "Temp=0:2"}}, "Temp is given a range twice"},
        {{}, {std::nullopt, std::nullopt, false, {"0:10"}, true}, "a logarithmic scale needs LO above 0"},
        {{{Column::Np, "1:11:1"}, {Column::p, "1:11:1"}, {Column::S, "1:2:1"}},
         {"S", std::nullopt},
         "give the inputs of the lines fewer values: at most 10 combinations"},
        {{{Column::S, "1:1000001:1"}}, {}, "--plot: a chart draws at most 1000000 points; the study has 1000001"},
        {{}, {"Temp", std::nullopt}, "--x: 'Temp' is not an input"},
        {{}, {std::nullopt, "Np"}, "--y: 'Np' is not a result"},
        {{}, {std::nullopt, "Temp,error"}, "--y: 'error' is not a result"},
        {{}, {std::nullopt, "M,Temp,M"}, "--y: 'M' is named twice"},
        {{}, {std::nullopt, ""}, "--y: '' is not a result"},
    };
    for (const Case& c : cases) {
        try {
            draw(c.values, c.request);
            ADD_FAILURE() << "taken: " << c.says;
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(ChartLines, SiUnits) {
    const Chart chart = draw({{Column::p, "50,100"}, {Column::S, "0.01,0.02"}},
                             {std::nullopt, "Temp,M"},
                             {},
                             {},
                             std::nullopt,
                             Units::SI)
                            .chart;
    EXPECT_EQ(chart.xTitle, "S, mm/rev");
    EXPECT_EQ(chart.xOf(chart.panels[0].lines[0][1]), static_cast<double>(0.02f) * 10);
    EXPECT_EQ(chart.panels[1].title, "M, N·m");
    // The rows' text of the value in bar: the stored value times the factor.
    EXPECT_EQ(chart.legend[0], "p = 49.03325");
}

// Temp = 100 S + 1 for S = 1 … 5: a limit on each side, a fault at S = 4.
TEST(ChartMarks, LimitsFaultsAndTheBestPoint) {
    const Drawn drawn = draw(
        {{Column::S, "1:5:1"}},
        {std::nullopt, "Temp,M"},
        {parseLimit("Temp<=250", Units::Own), parseLimit("Temp>=1.5e2", Units::Own), parseLimit("S>=0", Units::Own)},
        [](const CalculationInputs& in) { return in.initial.S.value() == 4; },
        1);
    const Chart& chart = drawn.chart;
    EXPECT_TRUE(chart.limits);
    EXPECT_TRUE(chart.anyOutside);
    EXPECT_TRUE(chart.anyFault);
    const Panel& temp = chart.panels[0];
    std::string states;
    for (const ChartPoint& p : temp.lines[0]) states += "WOF"[static_cast<int>(p.state)];
    EXPECT_EQ(states, "OWOFO");
    // The limits on Temp are its panel's, none is M's; the faulted point's
    // made-up value is no part of the range.
    ASSERT_EQ(temp.limits.size(), 2u);
    EXPECT_EQ(temp.limits[0].value, 250);
    EXPECT_TRUE(temp.limits[0].atMost);
    EXPECT_EQ(temp.limits[1].valueText, "1.5e2");
    EXPECT_FALSE(temp.limits[1].atMost);
    EXPECT_TRUE(chart.panels[1].limits.empty());
    EXPECT_LE(temp.y.max, 600);
    EXPECT_LE(temp.y.min, 101);
    // The best point, S = 2, marked in every panel with its own figures.
    EXPECT_EQ(chart.bestText, "S = 2 cm/rev");
    ASSERT_EQ(temp.best.size(), 1u);
    EXPECT_EQ(temp.best[0].x, 2);
    EXPECT_EQ(temp.best[0].y, 201);
    EXPECT_EQ(temp.best[0].label, "Temp = 201 °C");
    ASSERT_EQ(chart.panels[1].best.size(), 1u);
    EXPECT_EQ(chart.panels[1].best[0].label, "M = 4 kG·cm");

    // A limit far from the points is still drawn: the range reaches it.
    const Chart far = draw({{Column::S, "1:5:1"}}, {}, {parseLimit("Temp<=10000", Units::Own)}).chart;
    EXPECT_GE(far.panels[0].y.max, 10000);
    EXPECT_FALSE(far.anyOutside);
}

// The best point's line and the legend's text of it.
TEST(ChartMarks, TheBestPointOnItsLine) {
    const Chart chart = draw({{Column::Np, "800,1000"}, {Column::S, "1:3:1"}}, {}, {}, {}, 4).chart;
    EXPECT_EQ(chart.bestText, "Np = 1000 rev/min, S = 2 cm/rev");
    EXPECT_EQ(chart.panels[0].best.at(0).line, 1u);
}

// The row of text of each plot row (the lines between a panel's title and
// its axis), and the axis.
struct TextPanel {
    std::vector<std::u32string> rows;
    std::u32string axis;
};

std::u32string decoded(std::string_view utf8) {
    std::u32string out;
    for (std::size_t pos = 0; pos < utf8.size();) out += decodeUtf8(utf8, pos);
    return out;
}

TextPanel firstPanel(const std::string& text) {
    TextPanel panel;
    std::size_t start = 0;
    bool inPanel = false;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::u32string line = decoded(text.substr(start, end - start));
        start = end + 1;
        if (line.find(U'└') != std::u32string::npos) {
            panel.axis = line;
            break;
        }
        if (line.find(U'┤') != std::u32string::npos) inPanel = true;
        if (inPanel) panel.rows.push_back(line);
    }
    return panel;
}

bool isDrawn(char32_t c) { return c != U' ' && c != U'┄'; }

// Points the model gives no physical answer for are drawn apart, even where
// the markers of a long line are thinned out: a speed not above 0 warns.
// The drill is one of 20 mm, larger than its stem.
TEST(ChartMarks, PointsWithWarningsStandApart) {
    const Chart chart = draw({{Column::Np, "-30:90:1"}, {Column::Dc, "20"}}, {"Np", std::nullopt}).chart;
    EXPECT_TRUE(chart.anyWarned);
    std::string warned;
    for (const ChartPoint& p : chart.panels[0].lines[0]) warned += p.warned ? '!' : '.';
    EXPECT_EQ(warned, std::string(31, '!') + std::string(90, '.'));
    const std::string text = renderText(chart, {80, 24});
    const std::u32string plot = decoded(text.substr(0, text.find("└")));
    EXPECT_GE(std::count(plot.begin(), plot.end(), U'!'), 2) << "the run's first and last points at least";
    EXPECT_NE(text.find("! has a warning: no physical answer"), std::string::npos);
    const std::string svg = renderSvg(chart);
    EXPECT_NE(svg.find("stroke=\"#f5b041\""), std::string::npos) << "the band under the warned stretch";
    EXPECT_NE(svg.find("has a warning: no physical answer"), std::string::npos);
    // A study without such points says nothing of them.
    const Chart sound = draw({{Column::Np, "1:90:1"}, {Column::Dc, "20"}}).chart;
    EXPECT_FALSE(sound.anyWarned);
    EXPECT_EQ(renderText(sound, {80, 24}).find("has a warning"), std::string::npos);
}

// The best of each group (--per) is marked on its line without a label; the
// legend says what the marks are.
TEST(ChartMarks, TheBestOfEachGroup) {
    Drawn drawn = draw({{Column::Np, "800,1000,1200"}, {Column::S, "1:3:1"}});
    LineCollector collector(
        planChart({}, study({{Column::Np, "800,1000,1200"}, {Column::S, "1:3:1"}}), Units::Own, {}));
    for (const PointOutcome& p : drawn.points) collector.take(p);
    const std::vector<PointOutcome> best = {drawn.points[1], drawn.points[5]};
    const std::vector<Column> per = {Column::Np};
    const Chart chart = collector.chart(best, per, {5, 5});
    EXPECT_EQ(chart.bestText, "");
    EXPECT_EQ(chart.bestPerText, "best point for each Np");
    ASSERT_EQ(chart.panels[0].best.size(), 2u);
    EXPECT_EQ(chart.panels[0].best[0].line, 0u);
    EXPECT_EQ(chart.panels[0].best[1].line, 1u);
    const std::string svg = renderSvg(chart);
    EXPECT_EQ(svg.find("best: "), std::string::npos);
    EXPECT_NE(renderText(chart, {80, 24}).find("✱ best point for each Np"), std::string::npos);
}

TEST(ChartRendering, AFaultLeavesAGap) {
    const std::map<Column, std::string> values = {{Column::S, "1:9:1"}};
    auto faultAt5 = [](const CalculationInputs& in) { return in.initial.S.value() == 5; };
    const TextPanel gap = firstPanel(renderText(draw(values, {}, {}, faultAt5).chart, {60, 24}));
    const TextPanel whole = firstPanel(renderText(draw(values).chart, {60, 24}));
    const std::size_t column = gap.axis.find(U'×');
    ASSERT_NE(column, std::u32string::npos);
    EXPECT_EQ(gap.axis.find(U'×', column + 1), std::u32string::npos);  // one fault, one mark
    ASSERT_FALSE(gap.rows.empty());
    bool drawnThere = false;
    for (const auto& row : gap.rows) EXPECT_FALSE(isDrawn(row.at(column))) << "no line through the fault";
    for (const auto& row : whole.rows) drawnThere = drawnThere || isDrawn(row.at(column));
    EXPECT_TRUE(drawnThere) << "the line without the fault passes there";

    // In SVG the line is two runs, each a move and its segments.
    const std::string svg = renderSvg(draw(values, {}, {}, faultAt5).chart);
    const std::size_t path = svg.find("stroke-linejoin");
    ASSERT_NE(path, std::string::npos);
    const std::size_t d = svg.rfind("d=\"", path);
    const std::string data = svg.substr(d, svg.find('"', d + 3) - d);
    EXPECT_EQ(std::count(data.begin(), data.end(), 'M'), 2) << data;
    EXPECT_EQ(std::count(data.begin(), data.end(), 'L'), 6) << data;
}

}  // namespace
}  // namespace drill
