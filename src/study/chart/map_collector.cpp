#include "map_collector.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart_figures.h"
#include "figure_accuracy.h"
#include "shortest_number.h"

namespace drill::study {

MapCollector::MapCollector(ChartPlan plan) : plan_(std::move(plan)) {
    const std::size_t nodes = grid().xs.size() * grid().ys.size();
    nodes_.assign(nodes, MapNode{});
    values_.assign(plan_.results.size(), std::vector<double>(nodes, std::numeric_limits<double>::quiet_NaN()));
    keeps_.assign(plan_.limits.size(), std::vector<bool>(nodes, false));
    if (plan_.robust) robust_.assign(nodes, false);
}

std::optional<std::size_t> MapCollector::nodeOf(const CalculationInputs& inputs) const {
    const float x = inputOf(plan_.x, inputs).value();
    const float y = inputOf(grid().y, inputs).value();
    const auto ix =
        static_cast<std::size_t>(std::lower_bound(grid().xs.begin(), grid().xs.end(), x) - grid().xs.begin());
    const auto iy =
        static_cast<std::size_t>(std::lower_bound(grid().ys.begin(), grid().ys.end(), y) - grid().ys.begin());
    if (ix == grid().xs.size() || iy == grid().ys.size() || grid().xs[ix] != x || grid().ys[iy] != y)
        return std::nullopt;
    return iy * grid().xs.size() + ix;
}

void MapCollector::take(const PointOutcome& point) {
    const PointMark mark = marks_.take(point, plan_.limits);
    const std::optional<std::size_t> node = nodeOf(point.inputs);
    if (!node || nodes_[*node].present) return;  // a value named twice: its first point stands
    nodes_[*node] = MapNode{true, mark.state, mark.warned};
    if (point.faulted) return;
    for (std::size_t p = 0; p < plan_.results.size(); ++p) {
        const Column c = plan_.results[p];
        const std::optional<Real> held = heldValue(c, point);
        if (!held) {
            // Left without a value, which the map colours as a fault.
            marks_.withoutValue();
            continue;
        }
        values_[p][*node] = static_cast<double>(held->value()) * unitsPerStoredUnit(c, plan_.units);
    }
    for (std::size_t l = 0; l < plan_.limits.size(); ++l) keeps_[l][*node] = keeps(plan_.limits[l], point);
    // Only a node of the operating window can be in the robust window: the
    // others' boxes are not calculated.
    if (plan_.robust && mark.state == PointState::Within && !mark.warned) {
        robust_[*node] = BestPoints(*plan_.robust).acceptable(point);
    }
}

void MapCollector::addAxes(MapChart& map) const {
    map.x = plan_.x;
    map.y = grid().y;
    map.xTitle = axisTitle(plan_.x, plan_.units);
    map.yTitle = axisTitle(grid().y, plan_.units);
    const double xFactor = unitsPerStoredUnit(plan_.x, plan_.units);
    const double yFactor = unitsPerStoredUnit(grid().y, plan_.units);
    for (const float x : grid().xs) {
        map.xs.push_back(static_cast<double>(x) * xFactor);
        appendValueText(map.xTexts.emplace_back(), Real::fromFloat(x), plan_.x, plan_.units);
    }
    for (const float y : grid().ys) {
        map.ys.push_back(static_cast<double>(y) * yFactor);
        appendValueText(map.yTexts.emplace_back(), Real::fromFloat(y), grid().y, plan_.units);
    }
}

void MapCollector::addLimits(MapChart& map) {
    for (std::size_t l = 0; l < plan_.limits.size(); ++l) {
        const Limit& limit = plan_.limits[l];
        // A machine's limit by its name and the quantity it bounds.
        std::string label = !limit.name.empty() ? limit.name + " (" + std::string(symbol(limit.column)) + ")"
                            : limit.derived ? std::string(limit.derived->name()) + (limit.atMost ? " ≤ " : " ≥ ") +
                                                  limit.valueText + " " + std::string(limit.derived->unit())
                                            : std::string(symbol(limit.column)) + (limit.atMost ? " ≤ " : " ≥ ") +
                                                  limit.valueText + unitAfter(limit.column, plan_.units);
        map.limits.push_back({std::move(label), std::move(keeps_[l])});
    }
}

namespace {

// Whether the map shows the limit's boundary: some point that came to an end
// keeps it and some breaks it.
bool boundaryShown(const MapChart& map, const MapLimit& limit) {
    bool kept = false;
    bool broken = false;
    for (std::size_t node = 0; node < map.nodes.size(); ++node) {
        if (!map.nodes[node].present || map.nodes[node].state == PointState::Faulted) continue;
        (limit.keeps[node] ? kept : broken) = true;
    }
    return kept && broken;
}

}  // namespace

MapPanel MapCollector::panel(const MapChart& map, std::size_t p, int intervals) {
    MapPanel panel;
    panel.result = plan_.results[p];
    panel.title = axisTitle(panel.result, plan_.units);
    panel.values = std::move(values_[p]);
    // What the colours are for: the operating window's values, or without
    // one those of the nodes that have a colour at all (no warning, no
    // fault), or the values there are.  A warned node's figure is no
    // physical answer (a heat-clamped 0.035 °C, a molten 15,000 °C) and
    // would squeeze the window into one colour.
    ValueExtent window;
    ValueExtent colouredValues;
    ValueExtent any;
    for (std::size_t node = 0; node < panel.values.size(); ++node) {
        const double v = panel.values[node];
        if (!std::isfinite(v)) continue;
        any.widen(v);
        if (!map.coloured(panel, node)) continue;
        colouredValues.widen(v);
        if (map.withinAll(node)) window.widen(v);
    }
    ValueExtent extent = !window.empty() ? window : !colouredValues.empty() ? colouredValues : any;
    // And the bounds of the limits on this result whose boundary the map
    // draws, so that the colours tell how close a cell comes to one.
    for (std::size_t l = 0; l < plan_.limits.size(); ++l) {
        if (plan_.limits[l].column == panel.result && !plan_.limits[l].varying && !plan_.limits[l].derived &&
            boundaryShown(map, map.limits[l]))
            extent.widen(plan_.limits[l].drawnAt);
    }
    if (extent.empty()) extent = {0, 0};
    panel.colours = plan_.valueScale(panel.result, extent.lo, extent.hi, intervals);
    for (std::size_t node = 0; node < panel.values.size(); ++node) {
        if (!map.coloured(panel, node)) continue;
        panel.belowRange = panel.belowRange || panel.values[node] < panel.colours.min;
        panel.aboveRange = panel.aboveRange || panel.values[node] > panel.colours.max;
    }
    return panel;
}

void MapCollector::addRobust(MapChart& map) {
    if (!plan_.robust) return;
    map.robust = std::move(robust_);
    std::vector<std::string> parts;
    for (const Tolerance& t : plan_.robust->tolerances) {
        std::string text = std::string(symbol(t.input)) + " ± ";
        const double amount = extended::toDouble(t.amount.value());
        // As a float: the amount in SI was divided into the stored units and
        // is multiplied back here, a few parts in 10^16 off the value typed.
        appendShortest(text,
                       static_cast<float>(t.percent ? amount : amount * unitsPerStoredUnit(t.input, plan_.units)));
        parts.push_back(text + (t.percent ? "%" : unitAfter(t.input, plan_.units)));
    }
    map.toleranceText = joined(parts);
}

void MapCollector::addBest(MapChart& map, std::span<const PointOutcome> best, std::span<const Column> per,
                           bool atRangeEnd) const {
    const double xFactor = unitsPerStoredUnit(plan_.x, plan_.units);
    const double yFactor = unitsPerStoredUnit(grid().y, plan_.units);
    for (const PointOutcome& point : best) {
        // The one best point is labelled with its inputs and results.
        std::string label;
        if (best.size() == 1 && per.empty()) {
            std::vector<std::string> parts{plan_.bestFigures(point)};
            for (const Column c : plan_.results) {
                if (heldValue(c, point)) parts.push_back(accurateFigure(c, point, plan_.units));
            }
            label = std::string(bestLabelStart(atRangeEnd)) + joined(parts);
        }
        map.best.push_back({static_cast<double>(inputOf(plan_.x, point.inputs).value()) * xFactor,
                            static_cast<double>(inputOf(grid().y, point.inputs).value()) * yFactor,
                            label});
    }
    if (!per.empty()) map.bestPerText = bestPerText(per);
}

MapChart MapCollector::map(std::span<const PointOutcome> best, std::span<const Column> per, TickRoom room,
                           bool atRangeEnd) {
    MapChart map;
    map.title = plan_.title;
    addAxes(map);
    map.nodes = std::move(nodes_);
    map.anyWarned = marks_.anyWarned();
    map.anyFault = marks_.anyFault();
    for (const MapNode& node : map.nodes) map.anyAbsent = map.anyAbsent || !node.present;
    addLimits(map);
    for (std::size_t p = 0; p < plan_.results.size(); ++p) map.panels.push_back(panel(map, p, room.up));
    addBest(map, best, per, atRangeEnd);
    addRobust(map);
    return map;
}

}  // namespace drill::study
