// Collecting a study's points into its chart: a line chart, or a map when
// the study varies two inputs and the lines would be too many (or a map is
// asked for).  The lines, panels or the map's grid are laid out from the
// study's points before anything is computed (so that a chart that cannot
// be drawn is refused at once), and each computed point is then placed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chart.h"
#include "map.h"
#include "point_limits.h"
#include "points.h"
#include "usage_error.h"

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

// Collects the points of a study, in row order, into its chart.
class ChartCollector {
public:
    // Checks the request against the study's points (throws UsageError):
    // the input across (--x, or the one with the most values), the results,
    // the lines or the map's grid, the value ranges, and that the study is
    // not too large to draw.
    ChartCollector(const ChartRequest& request, const StudyPoints& points, Units units, std::vector<Limit> limits);

    void take(const PointOutcome& point);
    std::size_t panels() const { return results_.size(); }
    bool isMap() const { return map_.has_value(); }

    // The line chart of every point taken, with the best points marked (the
    // study's, or each group's of the inputs `per`), its ticks as many as
    // `room` allows.  Once: the points move into the chart.
    Chart chart(std::span<const PointOutcome> best, std::span<const Column> per, TickRoom room);
    // The map, when isMap(), likewise.
    MapChart map(std::span<const PointOutcome> best, std::span<const Column> per, TickRoom room);

private:
    struct Range {
        double lo;
        double hi;
    };
    void readRanges(const ChartRequest& request);
    void layOutMap(const StudyPoints& points);
    std::optional<Range> rangeOf(Column result) const;
    // The scale of a result's values from lo to hi: the range given for it,
    // or round (logarithmic with --log-y) numbers about them.
    Scale valueScale(Column result, double lo, double hi, int intervals) const;
    std::size_t lineOf(const CalculationInputs& inputs) const;
    UsageError tooManyLines(const std::array<std::uint64_t, kInputCount>& distinct) const;
    std::vector<std::uint32_t> keyOf(const CalculationInputs& inputs) const;
    // The best point's inputs that vary: "Np = 1200 rev/min, S = 0.013 cm/rev",
    // the lines' inputs (a map's input up) before the one across.
    std::string bestFigures(const PointOutcome& point) const;

    Units units_;
    std::vector<Limit> limits_;
    Column x_;
    std::vector<Column> results_;
    std::optional<Range> everyRange_;                    // --y-range LO:HI
    std::vector<std::pair<Column, Range>> namedRanges_;  // --y-range NAME=LO:HI
    bool logY_ = false;
    std::string title_;
    bool anyOutside_ = false;
    bool anyFault_ = false;
    bool anyWarned_ = false;

    // A line chart's lines.
    std::vector<Column> lineInputs_;  // the other inputs that vary, in column order
    std::vector<std::vector<std::uint32_t>> keys_;
    std::vector<std::string> legend_;
    std::vector<std::vector<std::vector<ChartPoint>>> lines_;  // by panel, then line

    // A map's grid: the distinct stored values across and up, ascending,
    // and what each node holds.
    struct MapGrid {
        Column y;
        std::vector<float> xs;
        std::vector<float> ys;
        std::vector<MapNode> nodes;
        std::vector<std::vector<double>> values;  // by panel, then node
        std::vector<std::vector<bool>> keeps;     // by limit, then node
    };
    std::optional<MapGrid> map_;
};

}  // namespace drill::study
