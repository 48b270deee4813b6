#include "row_reporter.h"

#include "shortest_number.h"

namespace drill::study {

RowReporter::RowReporter(Output& out, std::vector<Column> columns, Units units, std::vector<Limit> limits)
    : out_(out), columns_(std::move(columns)), units_(units), limits_(std::move(limits)) {}

bool RowReporter::report(const Chunk& chunk) { return out_.write(chunk.rows); }

bool RowReporter::finish(const StudyOutcome& outcome) {
    (void)outcome;
    return out_.write(footer());
}

RowReporter::LimitCheck RowReporter::check(const PointOutcome& point) const {
    LimitCheck limits;
    if (!limits_.empty()) limits.within = withinLimits(limits_, point, units_, &limits.violated);
    return limits;
}

void RowReporter::appendValue(std::string& out, Column c, const PointOutcome& point, const LimitCheck& limits) const {
    if (c == Column::withinLimits) {
        out += limits.within ? "true" : "false";
    } else if (c == Column::violated) {
        out += limits.violated;
    } else if (c == Column::error || c == Column::location) {
        if (point.faulted) appendShortest(out, c == Column::error ? static_cast<int>(point.error) : point.location);
    } else if (isInput(c)) {
        appendValueText(out, inputOf(c, point.inputs), c, units_);
    } else if (!point.faulted) {
        if (c == Column::passes) {
            appendShortest(out, point.results.passes);
        } else {
            appendValueText(out, valueOf(c, point), c, units_);
        }
    }
}

}  // namespace drill::study
