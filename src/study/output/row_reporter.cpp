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

void RowReporter::appendValue(std::string& out, Column c, const PointOutcome& point) const {
    if (c == Column::error || c == Column::location) {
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

bool RowReporter::within(const PointOutcome& point, std::string& violated) const {
    return withinLimits(limits_, point, units_, &violated);
}

}  // namespace drill::study
