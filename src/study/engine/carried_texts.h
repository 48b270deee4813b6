// The texts an input file carries through a study: the columns of its
// header that are none of the study command's (an operation, a part
// number), and each row's text in them, as the file has it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "point_model.h"

namespace drill::study {

class CarriedTexts {
public:
    struct Carried {
        std::string name;
        // The command's columns the header names before it, the nearest
        // last: where the rows write it (after the nearest of these they
        // have).
        std::vector<Column> before;
    };

    const std::vector<Carried>& columns() const { return columns_; }
    bool empty() const { return columns_.empty(); }
    // Row r's text of column k.
    std::string_view text(std::uint64_t row, std::size_t k) const {
        const std::size_t at = static_cast<std::size_t>(row) * columns_.size() + k;
        const std::size_t start = at == 0 ? 0 : ends_[at - 1];
        return std::string_view(texts_).substr(start, ends_[at] - start);
    }

    void addColumn(Carried column) { columns_.push_back(std::move(column)); }
    // The next text, row by row and within a row column by column.
    void add(std::string_view text) {
        texts_ += text;
        ends_.push_back(texts_.size());
    }

private:
    std::vector<Carried> columns_;
    // The texts one after another, and where each ends: one string for
    // them all, rather than one for each, as a file may have many rows.
    std::string texts_;
    std::vector<std::size_t> ends_;
};

}  // namespace drill::study
