#include "table_format.h"

#include <algorithm>

#include "encoding.h"
#include "pass_fields.h"
#include "row_words.h"
#include "shortest_number.h"

namespace drill::study {

namespace {

// Columns are right-aligned in at least this many characters: the shortest
// text of a typical single-precision value (the stored ones, in either
// units, and the shop-floor quantities) is at most 10 long; a few reach 15
// and push the rest of their row on.
constexpr int kOwnWidth = 10;
constexpr int kLimitsWidth = 12;
// Room for two warnings; more push the rest of their row on.
constexpr int kWarningsWidth = 36;
constexpr int kBestWidth = 26;
static_assert(kNoneWithinLimits.size() <= kBestWidth && kNoneWithoutWarnings.size() <= kBestWidth);

// A text of names or words, left-aligned after two blanks.
bool isList(ColumnText text) { return text == ColumnText::List || text == ColumnText::Words; }

void appendPadded(std::string& out, std::string_view text, int width) {
    out += ' ';
    // Padded by characters: a unit in Russian has letters of two bytes.
    const auto shown = static_cast<int>(utf8Characters(text));
    if (shown < width) out.append(static_cast<std::size_t>(width - shown), ' ');
    out += text;
}

}  // namespace

TableFormat::TableFormat(RowColumns columns, Units units, std::vector<Limit> limits, bool trace)
    : RowFormat(std::move(columns), units, std::move(limits)), trace_(trace) {
    for (std::size_t k = 0; k < this->columns().size(); ++k) {
        const std::optional<Column> c = this->columns().fixedAt(k);
        const auto ownWidth = static_cast<int>(this->columns().symbolAt(k).size());
        if (c == Column::withinLimits) {
            widths_.push_back(kLimitsWidth);
        } else if (c == Column::violated) {
            // Left-aligned after two blanks, as wide as every limit's text
            // together; the last column is not padded.
            int all = 0;
            for (const Limit& limit : this->limits()) all += static_cast<int>(limit.text.size()) + 1;
            widths_.push_back(std::max(all - 1, ownWidth));
        } else if (c == Column::warnings) {
            widths_.push_back(kWarningsWidth);
        } else if (c == Column::best) {
            widths_.push_back(kBestWidth);
        } else {
            // A number, or an added text, which a longer one pushes on.
            widths_.push_back(
                std::max({kOwnWidth, ownWidth, static_cast<int>(this->columns().unitAt(k, units).size())}));
        }
    }
}

void TableFormat::fitTo(std::span<const Row> rows) {
    std::string text;
    for (const Row& row : rows) {
        const auto* point = std::get_if<PointRow>(&row);
        const RowFacts facts = point != nullptr ? (fitted_[&point->point] = factsOf(row)) : factsOf(row);
        for (std::size_t k = 0; k < columns().size(); ++k) {
            // A point's numbers and added texts (the last column's is not
            // padded); a group without a best point widens its best column
            // alone, to why it has none.
            const bool widens = columns().fixedAt(k) == Column::best ||
                                (point != nullptr && (columns().textAt(k) == ColumnText::Number ||
                                                      (!columns().fixedAt(k) && k + 1 < columns().size())));
            if (!widens) continue;
            text.clear();
            appendValue(text, k, row, facts);
            widths_[k] = std::max(widths_[k], static_cast<int>(text.size()));
        }
    }
}

void TableFormat::appendCell(std::string& out, std::size_t k, std::string_view text) const {
    if (!isList(columns().textAt(k))) {
        appendPadded(out, text, widths_[k]);
        return;
    }
    out += "  ";
    out += text;
    if (k + 1 < columns().size())
        out.append(static_cast<std::size_t>(widths_[k]) - std::min(text.size(), static_cast<std::size_t>(widths_[k])),
                   ' ');
}

std::string TableFormat::header() const {
    std::string out;
    std::string unitsLine;
    for (std::size_t k = 0; k < columns().size(); ++k) {
        appendCell(out, k, columns().symbolAt(k));
        // The units are read, not parsed: written in the reader's language.
        appendCell(unitsLine, k, unitShown(columns().unitAt(k, units())));
    }
    out += '\n';
    // Trailing blanks of the units line would only be noise.
    unitsLine.erase(unitsLine.find_last_not_of(' ') + 1);
    out += unitsLine;
    out += '\n';
    return out;
}

TableFormat::RowFacts TableFormat::factsOfRow(const Row& row) const {
    if (const auto* point = std::get_if<PointRow>(&row)) {
        if (const auto fitted = fitted_.find(&point->point); fitted != fitted_.end()) return fitted->second;
    }
    return factsOf(row);
}

void TableFormat::format(std::string& out, const Row& row, std::uint64_t number) const {
    (void)number;
    const RowFacts facts = factsOfRow(row);
    std::string text;
    for (std::size_t k = 0; k < columns().size(); ++k) {
        text.clear();
        appendValue(text, k, row, facts);
        // An empty list (of broken limits, of warnings) is empty; a value
        // that is not there is a dash.
        appendCell(out, k, text.empty() && !isList(columns().textAt(k)) ? "-" : text);
    }
    out += '\n';
    if (const auto* point = std::get_if<PointRow>(&row); trace_ && point != nullptr) appendTrace(out, point->point);
}

void TableFormat::appendTrace(std::string& out, const PointOutcome& point) const {
    if (point.faulted) return;
    out += "      pass";
    for (const PassField& f : kPassFields) appendPadded(out, f.key, kOwnWidth);
    out += "  inner  outer\n";
    int pass = 0;
    for (const PassRecord& record : point.results.passRecords()) {
        std::string number;
        appendShortest(number, ++pass);
        appendPadded(out, number, 9);
        for (const PassField& f : kPassFields) {
            std::string value;
            appendValueText(value, record.*(f.value), f.column, units());
            appendPadded(out, value, kOwnWidth);
        }
        std::string counts;
        appendShortest(counts, record.innerSubintervals);
        appendPadded(out, counts, 6);
        counts.clear();
        appendShortest(counts, record.outerSubintervals);
        appendPadded(out, counts, 6);
        out += '\n';
    }
}

}  // namespace drill::study
