// A map as a planner reads it: the colour scale spans the operating window
// and the limits, not the meaningless figures of warned points; warned and
// faulted nodes have no value's colour; the best point's figures are given
// to the model's accuracy; a terminal's map shows its best point on its own
// row and labels its axes at round values; and with tolerances the robust
// window is the set of nodes whose whole box is sound, checked corner by
// corner by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "chart_plan.h"
#include "figure_accuracy.h"
#include "map_collector.h"
#include "points.h"
#include "runner.h"
#include "text_map.h"
#include "text_map_axis.h"
#include "value_list.h"
#include "warnings.h"

namespace drill {
namespace {

using namespace study;

// A study of the values given, every other input 1 (the offset 0).
StudyPoints study(const std::map<Column, std::string>& values) {
    std::array<ValueList, kInputCount> lists;
    for (int i = 0; i < kInputCount; ++i) {
        const auto given = values.find(inputColumn(i));
        lists[static_cast<std::size_t>(i)] = ValueList::parse(
            "--x", given == values.end() ? (inputColumn(i) == Column::m ? "0" : "1") : given->second, 1);
    }
    return {std::move(lists), std::nullopt};
}

TEST(FigureAccuracy, RoundedTexts) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const std::vector<Case> cases = {
        {887.24133, 0, "887"},
        {57.19365, 1, "57.2"},
        {1234.5, 0, "1235"},  // half away from zero
        {-2.25, 1, "-2.3"},
        {2090, 1, "2090.0"},  // a tenth's figure is written, zero or not
        {0, 1, "0.0"},
        {-0.0001, 4, "-0.00010"},
        // Two significant digits at least: a heat-clamped temperature is not 0.
        {0.035, 0, "0.035"},
        {0.14, 0, "0.14"},
        {7.3, 0, "7.3"},
        {9.96, 0, "10.0"},
        {-0.3, 0, "-0.30"},
        // What fixed decimals cannot write: left to the rows' text.
        {1e300, 0, ""},
        {1e-20, 0, ""},
        {std::nan(""), 1, ""},
        {std::numeric_limits<double>::infinity(), 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(roundedText(c.value, c.decimals), c.text) << c.value << ", " << c.decimals;
}

// The worked example (1000 rev/min, 0.01 cm/rev; in SI 0.1 mm/rev and the
// pressure in bar) labelled as a map's best point labels it.
TEST(FigureAccuracy, EachQuantityToItsStep) {
    auto point = [](float pressure, float feed) {
        CalculationInputs in;
        in.initial = {Real::fromFloat(1000),
                      Real::fromFloat(20),
                      Real::fromFloat(30),
                      Real::fromFloat(20),
                      Real::fromFloat(5),
                      Real::fromFloat(0),
                      Real::fromFloat(pressure),
                      Real::fromFloat(feed)};
        in.Tstr = Real::fromFloat(100);
        Calculation calc;
        return calculatePoint(in, calc);
    };
    const PointOutcome example = point(50, 0.01f);
    struct Case {
        Column column;
        Units units;
        const char* figure;
    };
    const std::vector<Case> cases = {
        {Column::Temp, Units::Own, "Temp = 921 °C"},
        {Column::YT, Units::Own, "YT = 57.2 kG"},
        {Column::YT, Units::SI, "YT = 561 N"},
        {Column::M, Units::Own, "M = 289.9 kG·cm"},
        {Column::M, Units::SI, "M = 28.43 N·m"},
        {Column::Mscaled, Units::Own, "Mscaled = 589.3 kG/cm²"},
        {Column::Mscaled, Units::SI, "Mscaled = 57.79 MPa"},
        {Column::Qsoz, Units::Own, "Qsoz = 602.4 cm³/s"},
        {Column::Qsoz, Units::SI, "Qsoz = 36.14 l/min"},
        {Column::QZ, Units::Own, "QZ = 751 cal/s"},
        {Column::QZ, Units::SI, "QZ = 3145 W"},
        {Column::lossCoef, Units::Own, "lossCoef = 0.155 kG·cm·s"},
        {Column::lossCoef, Units::SI, "lossCoef = 0.0152 N·m·s"},
        {Column::mu, Units::Own, "mu = 0.066"},
        {Column::vc, Units::Own, "vc = 62.8 m/min"},
        {Column::vf, Units::Own, "vf = 100 mm/min"},
        {Column::Pc, Units::Own, "Pc = 2.98 kW"},
        {Column::MRR, Units::Own, "MRR = 31.4 cm³/min"},
        // The pass count as the rows write it.
        {Column::passes, Units::Own, "passes = 3"},
    };
    for (const Case& c : cases) EXPECT_EQ(accurateFigure(c.column, example, c.units), c.figure) << c.figure;
}

// Made-up results on a grid of S 1…6 across and Np 1…5 up (a 20 mm drill,
// which the stem fits): Temp = 100 S + Np, but at S = 6 a molten 100,000 and
// at the first node -5000, both with a warning (a thrust below 0), and the
// node (S 3, Np 5) faulted.
struct MadeUpMap {
    StudyPoints points = study({{Column::S, "1:6:1"}, {Column::Np, "1:5:1"}, {Column::Dc, "20"}});

    MapChart draw(const std::vector<std::string>& limits, const std::vector<std::string>& ranges = {}) const {
        std::vector<Limit> parsed;
        parsed.reserve(limits.size());
        for (const std::string& l : limits) parsed.push_back(parseLimit(l, Units::Own));
        ChartRequest request;
        request.map = true;
        request.ranges = ranges;
        MapCollector collector(planChart(request, points, Units::Own, parsed));
        StudyPoints::Cursor cursor(points, 0);
        for (std::uint64_t i = 0; i < points.count(); ++i, cursor.advance()) {
            const CalculationInputs in = cursor.inputs();
            const float s = in.initial.S.value();
            const float np = in.initial.Np.value();
            PointOutcome point;
            point.inputs = in;
            point.faulted = s == 3 && np == 5;
            const bool warned = s == 6 || (s == 1 && np == 1);
            point.results.Temp = Real::fromFloat(s == 6 ? 1e5f : warned ? -5000.0f : 100 * s + np);
            point.results.YT = Real::fromFloat(warned ? -1.0f : 1.0f);
            point.results.M = Real::fromFloat(1);
            collector.take(point);
        }
        return collector.map({}, {}, textMapTickRoom());
    }
};

// The default colour scale against the window's values: the scale about
// them and the limit's bound, whatever the warned nodes' figures; the arrows
// that say some coloured value lies beyond it.
TEST(MapColours, SpanTheOperatingWindowAndTheLimits) {
    struct Case {
        const char* what;
        std::vector<std::string> limits;
        std::vector<std::string> ranges;
        double min;
        double max;
        bool below;
        bool above;
    };
    const std::vector<Case> cases = {
        // The window: S up to 4 (102…405, the warned first node left out),
        // and the bound 450; S = 5 lies above the scale.
        {"a limit", {"Temp<=450"}, {}, 100, 500, false, true},
        // Without limits the nodes that have a colour: 102…505.
        {"no limit", {}, {}, 100, 600, false, false},
        // A limit that every node keeps draws no boundary: its bound does
        // not stretch the scale.
        {"a limit no node breaks", {"Temp<=1e6"}, {}, 100, 600, false, false},
        // No window (only the warned -5000 keeps the limit): the coloured
        // nodes' values and the bound.
        {"no window", {"Temp<=50"}, {}, 0, 600, false, false},
        // A range given is the range, as in a line chart.
        {"a range given", {"Temp<=450"}, {"Temp=0:300"}, 0, 300, false, true},
        {"a range below the values", {}, {"150:250"}, 150, 250, true, true},
    };
    const MadeUpMap made;
    for (const Case& c : cases) {
        const MapChart map = made.draw(c.limits, c.ranges);
        ASSERT_EQ(map.panels.size(), 1u);
        const MapPanel& panel = map.panels.front();
        EXPECT_EQ(panel.colours.min, c.min) << c.what;
        EXPECT_EQ(panel.colours.max, c.max) << c.what;
        EXPECT_EQ(panel.belowRange, c.below) << c.what;
        EXPECT_EQ(panel.aboveRange, c.above) << c.what;
    }
}

// The warned and faulted nodes take no shade in the terminal's map: a
// hatch and a cross where the shade of their figure would be.
TEST(MapColours, WarnedAndFaultedNodesHaveNone) {
    const MapChart map = MadeUpMap{}.draw({"Temp<=450"});
    for (std::size_t node = 0; node < map.nodes.size(); ++node) {
        const bool warned = node == 0 || node % 6 == 5;
        const bool faulted = node == map.nodeIndex(2, 4);
        EXPECT_EQ(map.coloured(map.panels.front(), node), !warned && !faulted) << node;
    }
    const std::string text = renderTextMap(map, TerminalSize{60, 24});
    // The rows from the top, Np 5 to 1, four characters a node.
    std::vector<std::string> rows;
    for (std::size_t at = 0, next = 0; (next = text.find('\n', at)) != std::string::npos; at = next + 1) {
        const std::string line = text.substr(at, next - at);
        if (line.find("┤") != std::string::npos || line.find("│") != std::string::npos) rows.push_back(line);
    }
    ASSERT_EQ(rows.size(), 5u) << text;
    // Np 5: S 3 faulted, S 6 warned (its molten figure would be the end
    // shade); S 5 breaks the limit next to S 4, which keeps it.
    EXPECT_EQ(rows[0], "5 ┤····░░░░×   ███████1╱╱╱╱") << text;
    // Np 1: S 1 warned (its -5000 would be the lowest shade).
    EXPECT_EQ(rows[4], "1 ┤╱╱╱╱░░░░▒▒▒▒███████1╱╱╱╱") << text;
    EXPECT_NE(text.find("╱ has a warning: no physical answer"), std::string::npos) << text;
}

// The nodes a terminal shows along an axis and the values it writes: every
// k-th node, from the one that puts the best point on a shown row; labels
// at round values at even steps where the values allow, else every few
// nodes at the roundest.
TEST(TextMapAxis, ShownNodesAndLabels) {
    auto range = [](double first, double step, int n) {
        std::vector<double> v;
        v.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) v.push_back(first + step * i);
        return v;
    };
    struct Case {
        const char* what;
        std::vector<double> values;
        std::size_t room;
        std::vector<std::size_t> marks;
        std::size_t gap;
        std::vector<std::size_t> nodes;  // shown (none given: every node)
        std::vector<double> labels;      // the values labelled
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"all shown, labels every 200",
         range(800, 100, 13), 40, {}, 2,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {800, 1000, 1200, 1400, 1600, 1800, 2000}},
        {"every 500 across",
         range(600, 100, 31), 40, {}, 3,
         {}, {1000, 1500, 2000, 2500, 3000, 3500}},
        {"every second node, round labels",
         range(0.002, 0.002, 25), 13, {}, 2,
         {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24}, {0.01, 0.03, 0.05}},
        {"the best point's row shown, labels every few at the roundest",
         range(0.002, 0.002, 25), 13, {15}, 2,
         {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23}, {0.004, 0.012, 0.02, 0.028, 0.036, 0.044}},
        {"steps of 300: every second, from the roundest",
         range(600, 300, 9), 40, {}, 2,
         {0, 1, 2, 3, 4, 5, 6, 7, 8}, {600, 1200, 1800, 2400, 3000}},
        {"of the groups' best points, as many as can be",
         range(1, 1, 9), 3, {0, 4, 5, 8}, 1,
         {2, 5, 8}, {3, 6, 9}},
        {"values of no round step",
         {1.3, 1.7, 4.1, 9.3, 9.9}, 40, {}, 2,
         {0, 1, 2, 3, 4}, {1.3, 4.1, 9.9}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const ShownAxis axis = showAxis(c.values, c.room, c.marks, c.gap);
        std::vector<std::size_t> nodes = c.nodes;
        if (nodes.empty()) {
            for (std::size_t i = 0; i < c.values.size(); ++i) nodes.push_back(i);
        }
        EXPECT_EQ(axis.nodes, nodes) << c.what;
        std::vector<double> labels;
        for (std::size_t j = 0; j < axis.nodes.size(); ++j) {
            if (axis.labelled.at(j)) labels.push_back(c.values[axis.nodes[j]]);
        }
        ASSERT_EQ(labels.size(), c.labels.size()) << c.what;
        for (std::size_t j = 0; j < labels.size(); ++j) EXPECT_NEAR(labels[j], c.labels[j], 1e-12) << c.what;
    }
}

// The robust window of a small feed × speed map of the worked example's
// drill, the pressure known to ±10% and the chip temperature setting to
// ±20 °C: each node in it exactly when its centre is in the operating
// window and its four corners, calculated here with the corner values
// typed in, keep the limit without a warning or a fault.
TEST(RobustWindow, EveryCornerByHand) {
    const StudyPoints points = study({{Column::Np, "1000:1600:100"},
                                      {Column::Dc, "20"},
                                      {Column::phiOuter, "30"},
                                      {Column::phiInner, "20"},
                                      {Column::m, "5"},
                                      {Column::Gam, "0"},
                                      {Column::p, "50"},
                                      {Column::S, "0.006:0.016:0.002"},
                                      {Column::Tstr, "100"}});
    const std::vector<Limit> limits = {parseLimit("Temp<=900", Units::Own)};
    ChartRequest request;
    request.map = true;
    ChartPlan plan = planChart(request, points, Units::Own, limits);
    plan.robust = BestChoice{parseBest("max:S"),
                             limits,
                             {},
                             false,
                             {parseTolerance("p=±10%", Units::Own), parseTolerance("Tstr=±20", Units::Own)}};
    MapCollector collector(std::move(plan));
    auto sound = [&](const CalculationInputs& in) {
        Calculation calc;
        const PointOutcome point = calculatePoint(in, calc);
        return !point.faulted && withinLimits(limits, point, nullptr) && !warningsOf(point).any();
    };
    // By Np and S, the map's two inputs.
    std::map<std::pair<float, float>, bool> byHand;
    StudyPoints::Cursor cursor(points, 0);
    for (std::uint64_t i = 0; i < points.count(); ++i, cursor.advance()) {
        Calculation calc;
        collector.take(calculatePoint(cursor.inputs(), calc));
        bool robust = sound(cursor.inputs());
        for (const float p : {45.0f, 55.0f}) {
            for (const float tstr : {80.0f, 120.0f}) {
                CalculationInputs corner = cursor.inputs();
                corner.initial.p = Real::fromFloat(p);
                corner.Tstr = Real::fromFloat(tstr);
                robust = robust && sound(corner);
            }
        }
        byHand[{cursor.inputs().initial.Np.value(), cursor.inputs().initial.S.value()}] = robust;
    }
    const MapChart map = collector.map({}, {}, textMapTickRoom());
    ASSERT_EQ(map.robust.size(), map.nodes.size());
    std::size_t robust = 0;
    std::size_t windowOnly = 0;
    ASSERT_EQ(map.x, Column::Np);  // the input with the most values across
    for (std::size_t node = 0; node < map.nodes.size(); ++node) {
        const double np = map.xs[node % map.xs.size()];
        const double s = map.ys[node / map.xs.size()];
        EXPECT_EQ(map.robust[node], byHand.at({static_cast<float>(np), static_cast<float>(s)}))
            << "Np " << np << ", S " << s;
        robust += map.robust[node] ? 1 : 0;
        windowOnly += map.withinAll(node) && !map.robust[node] ? 1 : 0;
        EXPECT_TRUE(!map.robust[node] || map.withinAll(node)) << node;
    }
    // The study tells the two windows apart.
    EXPECT_GT(robust, 0u);
    EXPECT_GT(windowOnly, 0u);
    EXPECT_EQ(map.toleranceText, "p ± 10%, Tstr ± 20 °C");
}

}  // namespace
}  // namespace drill
