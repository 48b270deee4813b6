/*
 * Keeps a copy of the first point reported, and at the end of the study computes its tornado and
 * writes it as SVG or text.
 */
#include "tornado_reporter.h"

#include "svg_tornado.h"
#include "text_tornado.h"
#include "tornado.h"

namespace drill::study {

TornadoReporter::TornadoReporter(std::vector<Column> drawn, Units units, Output& out, Form form, TerminalSize size)
    : drawn_(std::move(drawn)), units_(units), out_(out), form_(form), size_(size) {}

bool TornadoReporter::report(const Chunk& chunk) {
    if (!point_ && !chunk.points.empty()) point_ = chunk.points.front();
    return true;
}

bool TornadoReporter::finish(const StudyOutcome& outcome) {
    (void)outcome;
    // Without a point nothing is written, and the result is still true.
    if (!point_) return true;
    if (form_ == Form::Svg)
        return out_.write(renderSvgTornado(tornadoOf(*point_, drawn_, units_, kSvgTornadoIntervals)));
    return out_.write(renderTextTornado(tornadoOf(*point_, drawn_, units_, kTextTornadoIntervals), size_));
}

}  // namespace drill::study
