// The columns of a study's rows, in their order: the fixed columns of the
// point model and those the study's column sources add (column_source.h).
// What every row format reads to write a header and a row, whatever the
// kind of column.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "column_source.h"
#include "point_model.h"

namespace drill::study {

using ColumnSources = std::vector<std::shared_ptr<const ColumnSource>>;

// A column of the rows: a fixed one, or column `index` of source `source`.
struct RowColumn {
    std::optional<Column> fixed;
    std::size_t source = 0;
    std::size_t index = 0;
};

class RowColumns {
public:
    RowColumns() = default;
    // Rows of fixed columns alone.
    explicit RowColumns(const std::vector<Column>& fixed);
    RowColumns(std::vector<RowColumn> columns, ColumnSources sources);

    std::size_t size() const { return columns_.size(); }
    const RowColumn& operator[](std::size_t k) const { return columns_[k]; }
    // Column k's fixed column, if it is one.
    std::optional<Column> fixedAt(std::size_t k) const { return columns_[k].fixed; }
    bool has(Column c) const;

    std::string_view symbolAt(std::size_t k) const;
    std::string_view unitAt(std::size_t k, Units units) const;
    ColumnText textAt(std::size_t k) const;

    // Whether any column is an added one: only then is anything filled.
    bool anyAdded() const { return !used_.empty(); }
    // The texts of every added column of the sources in use for `point`
    // (`texts` is resized and cleared first), and column k's among them.
    void fillAdded(const PointOutcome& point, std::vector<std::string>& texts) const;
    std::string_view addedText(std::size_t k, const std::vector<std::string>& texts) const;

private:
    std::vector<RowColumn> columns_;
    ColumnSources sources_;
    // The sources some column is of, and where each one's texts begin.
    std::vector<std::size_t> used_;
    std::vector<std::size_t> offsets_;  // by source; for those not used, unused
    std::size_t addedCount_ = 0;
};

// Every column the sources offer, in their order.
std::vector<RowColumn> addedColumnsOf(const ColumnSources& sources);
// The added column named `name`, if a source offers one.
std::optional<RowColumn> addedColumnNamed(const ColumnSources& sources, std::string_view name);

}  // namespace drill::study
