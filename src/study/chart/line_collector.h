// Collecting a study's points, in row order, into its line chart, as the
// chart's plan laid out its lines: each computed point placed on its line
// in every panel, and the chart made once the study is done.
#pragma once

#include <span>
#include <vector>

#include "chart.h"
#include "chart_plan.h"
#include "point_marks.h"

namespace drill::study {

class LineCollector {
public:
    // `plan` lays out lines (its form is ChartLines).
    explicit LineCollector(ChartPlan plan);

    void take(const PointOutcome& point);
    std::size_t panels() const { return plan_.results.size(); }

    // The line chart of every point taken, with the best points marked (the
    // study's, or each group's of the inputs `per`), its ticks as many as
    // `room` allows.  Once: the points move into the chart.
    Chart chart(std::span<const PointOutcome> best, std::span<const Column> per, TickRoom room);

private:
    // The scale across of every point's x, each line sorted by x.
    Scale xScale(double xFactor, int intervals);
    Panel panel(std::size_t p, std::span<const PointOutcome> best, double xFactor, int intervals);
    // The limits on the panel's result, drawn where they are (within a range
    // given, if they lie there); the values they lie at widen the scale.
    void addLimits(Panel& panel, ValueExtent& extent) const;

    ChartPlan plan_;
    PointMarks marks_;
    std::vector<std::vector<std::vector<ChartPoint>>> lines_;  // by panel, then line
};

}  // namespace drill::study
