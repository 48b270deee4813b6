#include "chart_reporter.h"

#include "svg_chart.h"
#include "text_chart.h"

namespace drill::study {

ChartReporter::ChartReporter(ChartCollector collector, Output& out, Form form, TerminalSize size, bool bestAsked)
    : collector_(std::move(collector)), out_(out), form_(form), size_(size), bestAsked_(bestAsked) {}

bool ChartReporter::report(const Chunk& chunk) {
    for (const PointOutcome& point : chunk.points) collector_.take(point);
    return true;
}

bool ChartReporter::finish(const StudyOutcome& outcome) {
    if (bestAsked_ && !outcome.best) return true;
    if (form_ == Form::Svg) return out_.write(renderSvg(collector_.chart(outcome.best, svgTickRoom())));
    return out_.write(renderText(collector_.chart(outcome.best, textTickRoom(size_, collector_.panels())), size_));
}

}  // namespace drill::study
