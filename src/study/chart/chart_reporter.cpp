#include "chart_reporter.h"

#include "svg_chart.h"
#include "svg_map.h"
#include "text_chart.h"
#include "text_map.h"

namespace drill::study {

ChartReporter::ChartReporter(ChartCollector collector, Output& out, Form form, TerminalSize size, bool bestAsked,
                             std::vector<Column> per)
    : collector_(std::move(collector)),
      out_(out),
      form_(form),
      size_(size),
      bestAsked_(bestAsked),
      per_(std::move(per)) {}

bool ChartReporter::report(const Chunk& chunk) {
    for (const PointOutcome& point : chunk.points) collector_.take(point);
    return true;
}

bool ChartReporter::finish(const StudyOutcome& outcome) {
    const std::vector<PointOutcome> best = outcome.bestPoints();
    if (bestAsked_ && best.empty()) return true;
    if (collector_.isMap()) {
        if (form_ == Form::Svg) return out_.write(renderSvgMap(collector_.map(best, per_, svgMapTickRoom())));
        return out_.write(renderTextMap(collector_.map(best, per_, textMapTickRoom()), size_));
    }
    if (form_ == Form::Svg) return out_.write(renderSvg(collector_.chart(best, per_, svgTickRoom())));
    return out_.write(renderText(collector_.chart(best, per_, textTickRoom(size_, collector_.panels())), size_));
}

}  // namespace drill::study
