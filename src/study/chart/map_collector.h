// Collecting a study's points, in row order, into its map, on the grid the
// chart's plan laid out: what each node holds, each result's value there
// and whether the point keeps each limit; the map made once the study is
// done.
//
// With tolerances each node of the operating window has its tolerance box
// calculated as it is taken, on the thread that reports (2^k corners for k
// inputs toleranced, the nodes outside the window none): for a map of a few
// thousand nodes a few milliseconds, while the other threads go on
// computing the study.
#pragma once

#include <span>
#include <vector>

#include "chart_plan.h"
#include "map.h"
#include "point_marks.h"

namespace drill::study {

class MapCollector {
public:
    // `plan` lays out a grid (its form is MapGrid).
    explicit MapCollector(ChartPlan plan);

    void take(const PointOutcome& point);

    // The map of every point taken, with the best points marked (the
    // study's, or each group's of the inputs `per`), its colour scale's
    // ticks as many as `room` allows.  Once: the nodes move into the map.
    // `atRangeEnd`: the one best point lies at the end of its range, and
    // its label says so.
    MapChart map(std::span<const PointOutcome> best, std::span<const Column> per, TickRoom room,
                 bool atRangeEnd = false);

private:
    // The node of a point's inputs, or none for a value not on the grid.
    std::optional<std::size_t> nodeOf(const CalculationInputs& inputs) const;
    void addAxes(MapChart& map) const;
    void addLimits(MapChart& map);
    MapPanel panel(const MapChart& map, std::size_t p, int intervals);
    void addRobust(MapChart& map);
    void addBest(MapChart& map, std::span<const PointOutcome> best, std::span<const Column> per, bool atRangeEnd) const;

    const MapGrid& grid() const { return std::get<MapGrid>(plan_.form); }

    ChartPlan plan_;
    PointMarks marks_;
    std::vector<MapNode> nodes_;
    std::vector<std::vector<double>> values_;  // by panel, then node
    std::vector<std::vector<bool>> keeps_;     // by limit, then node
    std::vector<bool> robust_;                 // by node, with tolerances
};

}  // namespace drill::study
