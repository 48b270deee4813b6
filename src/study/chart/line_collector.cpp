#include "line_collector.h"

#include <algorithm>
#include <cmath>

#include "chart_figures.h"

namespace drill::study {

namespace {

// What the scale leaves out is drawn at its frame and said so.
void markClipped(Panel& panel) {
    for (const auto& line : panel.lines) {
        for (const ChartPoint& point : line) {
            if (point.state == PointState::Faulted || !std::isfinite(panel.yOf(point))) continue;
            const AgainstScale where = againstScale(panel, panel.yOf(point));
            panel.belowRange = panel.belowRange || where == AgainstScale::Below;
            panel.aboveRange = panel.aboveRange || where == AgainstScale::Above;
        }
    }
}

}  // namespace

LineCollector::LineCollector(ChartPlan plan) : plan_(std::move(plan)) {
    const ChartLines& lines = std::get<ChartLines>(plan_.form);
    lines_.assign(plan_.results.size(), std::vector<std::vector<ChartPoint>>(lines.keys.size()));
    for (auto& panel : lines_) {
        for (std::size_t line = 0; line < panel.size(); ++line)
            panel[line].reserve(static_cast<std::size_t>(lines.counts[line]));
    }
}

void LineCollector::take(const PointOutcome& point) {
    const PointMark mark = marks_.take(point, plan_.limits);
    const std::size_t line = plan_.lineOf(point.inputs);
    if (line == ChartPlan::kNoLine) return;  // not a point of the study the lines were made for
    const float x = inputOf(plan_.x, point.inputs).value();
    for (std::size_t p = 0; p < plan_.results.size(); ++p) {
        const std::optional<Real> y = heldValue(plan_.results[p], point);
        const PointState state = y || point.faulted ? mark.state : marks_.withoutValue();
        lines_[p][line].push_back({x, y ? y->value() : 0.0f, state, mark.warned});
    }
}

Scale LineCollector::xScale(double xFactor, int intervals) {
    ValueExtent extent;
    for (auto& panel : lines_) {
        for (auto& line : panel) {
            // Stable: points of equal x stay in row order, in every panel alike.
            std::stable_sort(
                line.begin(), line.end(), [](const ChartPoint& a, const ChartPoint& b) { return a.x < b.x; });
            for (const ChartPoint& p : line) extent.widen(static_cast<double>(p.x) * xFactor);
        }
    }
    if (extent.empty()) extent = {0, 0};  // no point at all
    return roundScale(extent.lo, extent.hi, intervals);
}

void LineCollector::addLimits(Panel& panel, ValueExtent& extent) const {
    const std::optional<ValueRange> range = plan_.rangeOf(panel.result);
    for (const Limit& limit : plan_.limits) {
        // A bound that moves with the point is no line across the chart.
        if (limit.column != panel.result || limit.varying || limit.derived) continue;
        const double value = limit.drawnAt;
        if (range && (value < range->lo || value > range->hi)) continue;
        if (plan_.logY && !(value > 0)) continue;
        panel.limits.push_back({value, limit.atMost, limit.valueText});
        if (std::isfinite(value)) extent.widen(value);
    }
}

Panel LineCollector::panel(std::size_t p, std::span<const PointOutcome> best, double xFactor, int intervals) {
    Panel panel;
    panel.result = plan_.results[p];
    panel.title = axisTitle(panel.result, plan_.units);
    panel.factor = unitsPerStoredUnit(panel.result, plan_.units);
    panel.lines = std::move(lines_[p]);
    // The range of the values drawn (above 0 on a logarithmic scale),
    // unless one is given.
    ValueExtent extent;
    for (const auto& line : panel.lines) {
        for (const ChartPoint& point : line) {
            const double v = panel.yOf(point);
            if (point.state != PointState::Faulted && std::isfinite(v) && (!plan_.logY || v > 0)) extent.widen(v);
        }
    }
    addLimits(panel, extent);
    if (extent.empty()) extent.lo = extent.hi = plan_.logY ? 1 : 0;  // nothing to draw: every point faulted
    panel.y = plan_.valueScale(panel.result, extent.lo, extent.hi, intervals);
    markClipped(panel);
    for (const PointOutcome& point : best) {
        // A best point chosen by another quantity may have no value here.
        const std::optional<Real> y = heldValue(panel.result, point);
        if (!y) continue;
        panel.best.push_back(BestMark{plan_.lineOf(point.inputs),
                                      static_cast<double>(inputOf(plan_.x, point.inputs).value()) * xFactor,
                                      static_cast<double>(y->value()) * panel.factor,
                                      resultFigure(panel.result, point, plan_.units)});
    }
    return panel;
}

Chart LineCollector::chart(std::span<const PointOutcome> best, std::span<const Column> per, TickRoom room) {
    Chart chart;
    chart.title = plan_.title;
    chart.x = plan_.x;
    chart.xTitle = axisTitle(plan_.x, plan_.units);
    chart.xFactor = unitsPerStoredUnit(plan_.x, plan_.units);
    chart.legend = std::get<ChartLines>(plan_.form).legend;
    chart.limits = !plan_.limits.empty();
    chart.anyOutside = marks_.anyOutside();
    chart.anyFault = marks_.anyFault();
    chart.anyWarned = marks_.anyWarned();
    chart.xScale = xScale(chart.xFactor, room.across);
    // One best point is labelled; the best of each group are marked, and
    // the legend says what they are.
    if (best.size() == 1 && per.empty()) {
        chart.bestText = plan_.bestFigures(best.front());
    } else if (!per.empty()) {
        chart.bestPerText = bestPerText(per);
    }
    for (std::size_t p = 0; p < plan_.results.size(); ++p) {
        chart.panels.push_back(panel(p, best, chart.xFactor, room.up));
        chart.anyClipped = chart.anyClipped || chart.panels.back().belowRange || chart.panels.back().aboveRange;
    }
    return chart;
}

}  // namespace drill::study
