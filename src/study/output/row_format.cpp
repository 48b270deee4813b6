#include "row_format.h"

#include <algorithm>

#include "row_words.h"
#include "shortest_number.h"
#include "warnings.h"

namespace drill::study {

RowFormat::RowFormat(std::vector<Column> columns, Units units, std::vector<Limit> limits)
    : columns_(std::move(columns)), units_(units), limits_(std::move(limits)) {}

RowFormat::LimitFacts RowFormat::limitFactsOf(const Row& row) const {
    LimitFacts facts;
    const auto* point = std::get_if<PointRow>(&row);
    if (!limits_.empty() && point != nullptr) facts.within = withinLimits(limits_, point->point, &facts.violated);
    return facts;
}

void RowFormat::appendValue(std::string& out, Column c, const Row& row, const LimitFacts& facts) const {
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

void RowFormat::appendPointValue(std::string& out, Column c, const PointRow& row, const LimitFacts& facts) const {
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
    default: appendQuantityText(out, c, point, units_); break;
    }
}

}  // namespace drill::study
