/*
 * Settles at construction whether the chart is of lines or a map, and holds the matching collector
 * in a variant. Each reported chunk is fed point by point into that collector, and finish has it
 * build the chart, renders it and writes it in one go. So finish belongs after the last report: a
 * later point would miss the drawing.
 */
#include "chart_reporter.h"

#include "svg_chart.h"
#include "svg_map.h"
#include "text_chart.h"
#include "text_map.h"

namespace drill::study {

namespace {

// The form is tested before the plan is moved from, since the collector takes the whole plan over.
std::variant<LineCollector, MapCollector> collectorOf(ChartPlan plan) {
    if (std::holds_alternative<MapGrid>(plan.form)) return MapCollector(std::move(plan));
    return LineCollector(std::move(plan));
}

}  // namespace

ChartReporter::ChartReporter(ChartPlan plan, Output& out, Form form, TerminalSize size, bool bestAsked,
                             std::vector<Column> per)
    : collector_(collectorOf(std::move(plan))),
      out_(out),
      form_(form),
      size_(size),
      bestAsked_(bestAsked),
      per_(std::move(per)) {}

bool ChartReporter::report(const Chunk& chunk) {
    std::visit(
        [&](auto& collector) {
            for (const PointOutcome& point : chunk.points) collector.take(point);
        },
        collector_);
    return true;
}

std::string ChartReporter::drawn(LineCollector& lines, std::span<const PointOutcome> best, bool atRangeEnd) {
    // The tick room has to be known before the chart is built; for text it depends on the terminal
    // size and the number of panels.
    Chart chart = lines.chart(best, per_, form_ == Form::Svg ? svgTickRoom() : textTickRoom(size_, lines.panels()));
    chart.bestAtRangeEnd = atRangeEnd;
    if (form_ == Form::Svg) return renderSvg(chart);
    return renderText(chart, size_);
}

std::string ChartReporter::drawn(MapCollector& map, std::span<const PointOutcome> best, bool atRangeEnd) {
    if (form_ == Form::Svg) return renderSvgMap(map.map(best, per_, svgMapTickRoom(), atRangeEnd));
    return renderTextMap(map.map(best, per_, textMapTickRoom(), atRangeEnd), size_);
}

bool ChartReporter::finish(const StudyOutcome& outcome) {
    const std::vector<PointOutcome> best = outcome.bestPoints();
    // Drawing nothing here still counts as success, so true is returned without touching the
    // output.
    if (bestAsked_ && best.empty()) return true;
    // The one best point's label says when it lies at the end of its range.
    const bool atRangeEnd = per_.empty() && outcome.groups.size() == 1 && outcome.groups.front().atRangeEnd;
    return out_.write(std::visit([&](auto& collector) { return drawn(collector, best, atRangeEnd); }, collector_));
}

}  // namespace drill::study
