// The chart of a study, as its two renderers (SVG and terminal text) draw
// it: stacked panels, one for each result drawn, sharing the horizontal
// axis of one input; in each panel one line for each combination of the
// other inputs that vary; the limits on the panel's result as lines; marks
// for the points outside a limit, for those with a warning (whose figure is
// no physical answer), for those whose calculation faulted and for the best
// point, or the best of each group.
//
// The chart is made of the same points as the rows, and every figure it
// writes out (the legend's values, the fixed inputs, the best point) is
// the text the rows give that value.  It keeps every point, 12 bytes a
// point and panel; a study is drawn when it has at most kChartMaxPoints
// points and gives at most kChartMaxLines lines.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "point_model.h"
#include "scale.h"

namespace drill::study {

inline constexpr std::uint64_t kChartMaxPoints = 1'000'000;
inline constexpr std::size_t kChartMaxLines = 10;

enum class PointState : std::uint8_t { Within, Outside, Faulted };

// One point of a line: the stored values (the program's own units) of the
// input across and of the panel's result (nothing for a point that faulted;
// a shop-floor quantity rounded to a float, which a chart cannot tell
// apart, and drawn as faulted where it has none), whether it keeps every
// limit and whether it has a warning.
struct ChartPoint {
    float x;
    float y;
    PointState state;
    bool warned = false;
};

struct LimitLine {
    double value;           // in the chart's units
    bool atMost;            // NAME<=VALUE
    std::string valueText;  // VALUE as given: "900"
};

struct BestMark {
    std::size_t line;
    double x;           // in the chart's units
    double y;           // in the chart's units
    std::string label;  // the panel's result: "Temp = 889.3 °C"
};

struct Panel {
    Column result;
    std::string title;  // "Temp, °C"
    double factor = 1;  // chart units per stored unit
    Scale y;
    std::vector<std::vector<ChartPoint>> lines;  // by line, in the order of x
    std::vector<LimitLine> limits;               // on this result
    std::vector<BestMark> best;                  // the best point, or each group's
    bool belowRange = false;                     // some value lies below the scale: drawn at its frame
    bool aboveRange = false;                     // some value lies above it

    double yOf(const ChartPoint& p) const { return static_cast<double>(p.y) * factor; }
};

struct Chart {
    std::string title;  // the inputs that are fixed: "Dc = 20 mm, p = 50 kG/cm²"
    Column x = Column::S;
    std::string xTitle;  // "S, cm/rev"
    double xFactor = 1;
    Scale xScale;
    std::vector<std::string> legend;  // by line: "Np = 800, p = 50"; one empty label when none vary
    std::vector<Panel> panels;
    bool limits = false;      // the study has limits
    bool anyOutside = false;  // some point breaks one
    bool anyFault = false;    // some point faulted
    bool anyWarned = false;   // some point has a warning
    bool anyClipped = false;  // some value lies beyond its panel's scale
    // The one best point: "Np = 1200 rev/min, S = 0.013 cm/rev", its label; empty without
    // one or with a best point for each group, which the legend names
    // ("best point for each Np") and the marks show without labels.
    std::string bestText;
    std::string bestPerText;
    bool bestAtRangeEnd = false;  // the one best point lies at the end of its range (BestPoints::atRangeEnd)

    double xOf(const ChartPoint& p) const { return static_cast<double>(p.x) * xFactor; }
};

// Whether point i of a line has a value to draw (it did not fault).
bool drawn(const Panel& panel, std::size_t line, std::size_t i);

// Where a value lies against a panel's value scale: on it, or beyond it
// (above or below), where it is drawn at the frame.
enum class AgainstScale { On, Above, Below };
AgainstScale againstScale(const Panel& panel, double y);

// Whether point i of a line gets its marker when a renderer has room for
// about `most` markers a line: every point of a short line; of a longer
// one evenly spaced points, the last, the first and last of a run of points
// with a warning, and any point with no drawn neighbour (which no line
// segment shows).
bool marked(const Panel& panel, std::size_t line, std::size_t i, std::size_t most);

// Whether the lines have names for a legend to give: not the one empty
// name of the only line of a study that varies only the input across.
bool linesNamed(const Chart& chart);

// "best: Np = 1200 rev/min, S = 0.012 cm/rev, Temp = 809.567 °C": the one
// best point, then each of `panels`' result there.
std::string bestLabel(const Chart& chart, std::span<const Panel> panels);

// How many intervals between ticks the renderer has room for.
struct TickRoom {
    int across;
    int up;
};

// The results --y names ("Temp" when not given): results of the calculation,
// the pass count or shop-floor quantities.  Throws UsageError naming --y for
// a name that is not a result, or one named twice.
std::vector<Column> chartResults(const std::optional<std::string>& text);

}  // namespace drill::study
