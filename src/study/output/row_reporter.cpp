/*
 * Passes a study's text to its output and supplies the column values that rows are made of. report
 * writes a chunk's rows unchanged, since they arrive as finished text; a row's own text comes from
 * formatNotedRow. For that, factsOf joins the limit check with the row's note, and appendValue
 * then reads both for each column.
 */
#include "row_reporter.h"

#include <algorithm>

#include "shortest_number.h"
#include "warnings.h"

namespace drill::study {

RowReporter::RowReporter(Output& out, std::vector<Column> columns, Units units, std::vector<Limit> limits)
    : out_(out), columns_(std::move(columns)), units_(units), limits_(std::move(limits)) {}

bool RowReporter::report(const Chunk& chunk) { return out_.write(chunk.rows); }

bool RowReporter::finish(const StudyOutcome& outcome) {
    (void)outcome;
    return out_.write(footer());
}

RowReporter::RowFacts RowReporter::factsOf(const PointOutcome& point, const RowNote& note) const {
    RowFacts facts;
    facts.note = note;
    // A row with groupInputs set has no best point, so its point is not held to the limits and
    // `within` keeps its default.
    if (!limits_.empty() && note.groupInputs == nullptr) facts.within = withinLimits(limits_, point, &facts.violated);
    return facts;
}

// The order of the tests matters. The best column comes first because a group without a best point
// fills it too; groupInputs comes before the limits, or such a row would show the default "true"
// for withinLimits.
void RowReporter::appendValue(std::string& out, Column c, const PointOutcome& point, const RowFacts& facts) const {
    if (c == Column::best) {
        out += facts.note.best;
    } else if (const std::vector<Column>* shown = facts.note.groupInputs) {
        // A group without a best point: the values it shares, nothing else.
        if (std::find(shown->begin(), shown->end(), c) != shown->end()) appendQuantityText(out, c, point, units_);
    } else if (c == Column::withinLimits) {
        out += facts.within ? "true" : "false";
    } else if (c == Column::violated) {
        out += facts.violated;
    } else if (c == Column::warnings) {
        appendWarnings(out, warningsOf(point));
    } else if (c == Column::error || c == Column::location) {
        if (point.faulted) appendShortest(out, c == Column::error ? static_cast<int>(point.error) : point.location);
    } else {
        appendQuantityText(out, c, point, units_);
    }
}

}  // namespace drill::study
