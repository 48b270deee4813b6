// A study's chart as its plan checks it, before anything is computed: the
// input across (--x, or the one with the most values), the results drawn,
// their value ranges, and either a line chart's lines or a map's grid,
// when the study varies two inputs and the lines would be too many (or a
// map is asked for).  A chart that cannot be drawn is refused here, at
// once, by a UsageError naming the option.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "best_points.h"
#include "point_limits.h"
#include "points.h"
#include "scale.h"

namespace drill::study {

// What the command line asks of a chart: --x, --y, --map, --y-range (each
// "LO:HI" or "NAME=LO:HI") and --log-y as given.
struct ChartRequest {
    std::optional<std::string> x;
    std::optional<std::string> y;
    bool map = false;
    std::vector<std::string> ranges{};
    bool logY = false;
};

// A line chart's lines, one for each combination of the values of the
// inputs that vary besides the one across, in the order of their first
// rows: each line's key (the bits of those values), its legend and how
// many points it has.
struct ChartLines {
    std::vector<std::vector<std::uint32_t>> keys;
    std::vector<std::string> legend;
    std::vector<std::uint64_t> counts;
};

// A map's grid: the input up, and the distinct stored values across and
// up, ascending (a value and its negative zero are one).
struct MapGrid {
    Column y;
    std::vector<float> xs;
    std::vector<float> ys;
};

struct ValueRange {
    double lo;
    double hi;
};

struct ChartPlan {
    Units units = Units::Own;
    std::vector<Limit> limits;
    Column x = Column::S;
    std::vector<Column> results;
    std::optional<ValueRange> everyRange;                    // --y-range LO:HI
    std::vector<std::pair<Column, ValueRange>> namedRanges;  // --y-range NAME=LO:HI
    bool logY = false;
    std::string title;               // the inputs that are fixed: "Dc = 20 mm, p = 50 kG/cm²"
    std::vector<Column> lineInputs;  // the other inputs that vary, in column order (a map's: the one up)
    std::variant<ChartLines, MapGrid> form;
    // With --tolerance: the best point's choice, which a map's node meets
    // to be in the robust window; its warnings never allowed, as the
    // operating window allows none.
    std::optional<BestChoice> robust;

    // The line of a point's inputs in a line chart, kNoLine for a point not
    // of the study the lines were made for.
    static constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);
    std::size_t lineOf(const CalculationInputs& inputs) const;
    // The best point's inputs that vary: "Np = 1200 rev/min, S = 0.013
    // cm/rev", the lines' inputs (a map's input up) before the one across.
    std::string bestFigures(const PointOutcome& point) const;
    // The range given for a result, if any.
    std::optional<ValueRange> rangeOf(Column result) const;
    // The scale of a result's values from lo to hi: the range given for it,
    // or round (logarithmic with --log-y) numbers about them.
    Scale valueScale(Column result, double lo, double hi, int intervals) const;
};

// The chart `request` asks of the study's points; throws UsageError.
ChartPlan planChart(const ChartRequest& request, const StudyPoints& points, Units units, std::vector<Limit> limits);

}  // namespace drill::study
