/*
 * Builds the text of a row column by column, for formats that lay the rows out. factsOf first
 * settles what depends on the row as a whole, then appendValue takes those facts once for each
 * column. It parts fixed columns from added ones, and fixed ones part again by whether the row has
 * a point. The methods are const and append to the caller's string, so a call leaves no state
 * behind.
 */
#include "row_format.h"

#include <algorithm>

#include "row_words.h"
#include "shortest_number.h"
#include "warnings.h"

namespace drill::study {

RowFormat::RowFormat(RowColumns columns, Units units, std::vector<Limit> limits)
    : columns_(std::move(columns)), units_(units), limits_(std::move(limits)) {}

RowFormat::RowFacts RowFormat::factsOf(const Row& row) const {
    RowFacts facts;
    const auto* point = std::get_if<PointRow>(&row);
    // Without limits `within` stays true and `violated` empty, so an unchecked point reads as
    // keeping its limits.
    if (!limits_.empty() && point != nullptr) facts.within = withinLimits(limits_, point->point, &facts.violated);
    // A group without a best point has no point to derive a figure from
    // or carry a text with: its added columns stay empty.
    if (columns_.anyAdded() && point != nullptr) columns_.fillAdded(point->point, facts.added);
    return facts;
}

void RowFormat::appendValue(std::string& out, std::size_t k, const Row& row, const RowFacts& facts) const {
    if (const std::optional<Column> c = columns_.fixedAt(k)) {
        appendFixedValue(out, *c, row, facts);
    } else if (!facts.added.empty()) {
        out += columns_.addedText(k, facts.added);
    }
}

void RowFormat::appendFixedValue(std::string& out, Column c, const Row& row, const RowFacts& facts) const {
    if (const auto* point = std::get_if<PointRow>(&row)) {
        appendPointValue(out, c, *point, facts);
        return;
    }
    const NoBestRow& group = std::get<NoBestRow>(row);
    if (isAboutGroups(c)) {
        out += group.why;
    } else if (isInput(c) && group.shares[static_cast<std::size_t>(c)]) {
        appendValueText(out, inputOf(c, group.shared), c, units_);
    }
}

void RowFormat::appendPointValue(std::string& out, Column c, const PointRow& row, const RowFacts& facts) const {
    const PointOutcome& point = row.point;
    switch (kindOf(c)) {
    case ColumnKind::AboutGroups: out += row.best; break;
    case ColumnKind::AboutLimits:
        if (c == Column::withinLimits) out += facts.within ? kKeepsLimits : kBreaksLimits;
        else out += facts.violated;
        break;
    case ColumnKind::Warnings: appendWarnings(out, warningsOf(point)); break;
    case ColumnKind::Fault:
        if (point.faulted) appendShortest(out, c == Column::error ? static_cast<int>(point.error) : point.location);
        break;
    // Inputs and results come here, with the whole point passed on rather than a single value.
    default: appendQuantityText(out, c, point, units_); break;
    }
}

}  // namespace drill::study
