// Columns a study adds to its rows as it runs, besides the fixed ones of
// point_model.h: figures derived from each point (the worst values over its
// tolerance box and its margin, the spread of samples drawn from the box)
// and texts a point carries from its input file.  A source gives a group
// of such columns, filling all of them for a row at once, since they share
// their work: one box's corners are calculated for every worst value and
// the margin.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "point_model.h"

namespace drill::study {

struct AddedColumn {
    std::string name;  // "Temp.worst"
    std::string unit;  // in the study's units; "" for a pure number or a text
    // Number (written bare, empty or null where the point has none) or
    // Words (a text: quoted in JSON, and in CSV where it must be).
    ColumnText text = ColumnText::Number;
};

class ColumnSource {
public:
    explicit ColumnSource(std::vector<AddedColumn> columns) : columns_(std::move(columns)) {}
    virtual ~ColumnSource() = default;
    ColumnSource(const ColumnSource&) = delete;
    ColumnSource& operator=(const ColumnSource&) = delete;

    // The columns it gives, in their order.
    const std::vector<AddedColumn>& columns() const { return columns_; }

    // Sets texts[k] to the text of its column k for `point` (one for each
    // column, each empty when called; left empty where the point has no
    // value).  Called on the computing threads, for several points at once:
    // it reads the source and changes nothing.
    virtual void fill(const PointOutcome& point, std::span<std::string> texts) const = 0;

private:
    std::vector<AddedColumn> columns_;
};

}  // namespace drill::study
