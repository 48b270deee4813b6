// What the three kinds of rows share (an aligned table, CSV and JSON): the
// columns written (withinLimits and violated among them when the study has
// limits, and any the study's column sources add), the limits each row is
// checked against, and the header and footer around the rows.  Numbers are the shortest text that reads back
// as the same value (appendValueText); a point that faulted has empty
// results and its error and location numbers.
//
// A format is the study's row formatter, called on the computing threads;
// the writers (row_writer.h, best_row_writer.h) put its text out.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "point_limits.h"
#include "point_model.h"
#include "row_columns.h"
#include "row_formatter.h"

namespace drill::study {

// A row of a point: one of the study's, or a group's best point, whose
// best column (--per) says kBestFound or kBestAtRangeEnd.
struct PointRow {
    const PointOutcome& point;
    std::string_view best;
};
// A row of the best points of groups for a group that has none: the values
// the group shares (the inputs whose `shares` is true, among them those of
// --per), which are all it shows, and why (kNoneWithinLimits or
// kNoneWithoutWarnings, and what ruled the group out) in its best column;
// its added columns are empty.
struct NoBestRow {
    const CalculationInputs& shared;
    const std::array<bool, kInputCount>& shares;
    std::string_view why;
};
using Row = std::variant<PointRow, NoBestRow>;

class RowFormat : public RowFormatter {
public:
    RowFormat(RowColumns columns, Units units, std::vector<Limit> limits);

    // What comes before the first row, and after the last.
    virtual std::string header() const = 0;
    virtual std::string footer() const { return {}; }

    // When the rows to come are known before the header is written: a
    // table widens its columns to their texts.  The rows are those to be
    // formatted, whose points stay where they are until then.
    virtual void fitTo(std::span<const Row> rows) { (void)rows; }

    void formatRow(std::string& out, const PointOutcome& point, std::uint64_t row) const final {
        format(out, PointRow{point, {}}, row);
    }
    // Appends row number `number` of the output.
    virtual void format(std::string& out, const Row& row, std::uint64_t number) const = 0;

protected:
    // What a row shows besides its values, worked out once a row: how its
    // point stands with the limits (whether it keeps them all, and the
    // texts of those it breaks, separated by ";"), and the texts of its
    // added columns.
    struct RowFacts {
        bool within = true;
        std::string violated;
        std::vector<std::string> added;
    };
    RowFacts factsOf(const Row& row) const;

    // Appends the text of column k of the row: for a point nothing for a
    // result of one that faulted, and for the error and location of one
    // that did not; kKeepsLimits or kBreaksLimits for withinLimits, the
    // texts for violated, the names for warnings, the best column's word,
    // an added column's text; for a group without a best point only the
    // values it shares and why.
    void appendValue(std::string& out, std::size_t k, const Row& row, const RowFacts& facts) const;
    // The same for a fixed column, whether the rows have it or not.
    void appendFixedValue(std::string& out, Column c, const Row& row, const RowFacts& facts) const;

    const RowColumns& columns() const { return columns_; }
    Units units() const { return units_; }
    const std::vector<Limit>& limits() const { return limits_; }

private:
    void appendPointValue(std::string& out, Column c, const PointRow& row, const RowFacts& facts) const;

    RowColumns columns_;
    Units units_;
    std::vector<Limit> limits_;
};

}  // namespace drill::study
