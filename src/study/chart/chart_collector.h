// Collecting a study's points into its chart: the lines and panels are
// laid out from the study's points before anything is computed (so that a
// chart that cannot be drawn is refused at once), and each computed point
// is then placed on its line.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chart.h"
#include "point_limits.h"
#include "points.h"
#include "usage_error.h"

namespace drill::study {

// What the command line asks of a chart: --x and --y as given.
struct ChartRequest {
    std::optional<std::string> x;
    std::optional<std::string> y;
};

// Collects the points of a study, in row order, into its chart.
class ChartCollector {
public:
    // Checks the request against the study's points (throws UsageError):
    // the input across (--x, or the one with the most values), the results,
    // the lines, and that the study is not too large to draw.
    ChartCollector(const ChartRequest& request, const StudyPoints& points, Units units, std::vector<Limit> limits);

    void take(const PointOutcome& point);
    std::size_t panels() const { return results_.size(); }

    // The chart of every point taken, with the best points marked (the
    // study's, or each group's of the inputs `per`), its ticks as many as
    // `room` allows.  Once: the points move into the chart.
    Chart chart(std::span<const PointOutcome> best, std::span<const Column> per, TickRoom room);

private:
    std::size_t lineOf(const CalculationInputs& inputs) const;
    UsageError tooManyLines(const std::array<std::uint64_t, kInputCount>& distinct) const;
    std::vector<std::uint32_t> keyOf(const CalculationInputs& inputs) const;

    Units units_;
    std::vector<Limit> limits_;
    Column x_;
    std::vector<Column> results_;
    std::vector<Column> lineInputs_;  // the other inputs that vary, in column order
    std::vector<std::vector<std::uint32_t>> keys_;
    std::string title_;
    std::vector<std::string> legend_;
    std::vector<std::vector<std::vector<ChartPoint>>> lines_;  // by panel, then line
    bool anyOutside_ = false;
    bool anyFault_ = false;
    bool anyWarned_ = false;
};

}  // namespace drill::study
