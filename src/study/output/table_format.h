// A study's rows as an aligned table for a terminal: a line of symbols, a
// line of units, then one line a point with each value right-aligned under
// its symbol; with --trace, each point's passes below its line.
#pragma once

#include <unordered_map>

#include "row_format.h"

namespace drill::study {

class TableFormat : public RowFormat {
public:
    TableFormat(RowColumns columns, Units units, std::vector<Limit> limits, bool trace);

    std::string header() const override;
    // Rows known before the header (the best points') widen the columns
    // their values need: a refined value has every digit of its float, and
    // why a group has no best point may take a limit's whole text.  Their
    // points' facts are kept for their rows: a spread's samples are drawn
    // and calculated once.
    void fitTo(std::span<const Row> rows) override;
    void format(std::string& out, const Row& row, std::uint64_t number) const override;

private:
    // Column k's text, aligned as the column is.
    void appendCell(std::string& out, std::size_t k, std::string_view text) const;
    void appendTrace(std::string& out, const PointOutcome& point) const;
    // The row's facts: those fitTo worked out for its point, if it did.
    RowFacts factsOfRow(const Row& row) const;

    bool trace_;
    std::vector<int> widths_;  // of the columns
    std::unordered_map<const PointOutcome*, RowFacts> fitted_;
};

}  // namespace drill::study
