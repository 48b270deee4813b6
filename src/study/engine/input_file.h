// Points read from a CSV file: a header row that names inputs by their
// symbols (Np, Dc, phiOuter, phiInner, m, Gam, p, S, Tstr, in any order and
// any subset), then one row of values per point, each read as the dialogue
// reads a typed number.  Fields may be quoted as RFC 4180 allows; lines end
// in LF or CR LF; empty lines and lines that begin with "#" are skipped, and
// a UTF-8 byte-order mark before the header is read past.  The header may
// name the study command's other columns too (the results, error,
// withinLimits, ...), so that the rows it wrote can be read back: their
// values are left unread, as are the columns the study derives from its
// points (NAME.worst, margin), and a row of the best points of groups that
// stands for a group without one (its best field begins with "none") is skipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "byte_reader.h"
#include "point_model.h"

namespace drill::study {

class InputFile {
public:
    // Reads and checks the whole input, parsing it as it is read; throws
    // UsageError naming `name`, the line and the column of the first fault
    // (a row longer than 16 MiB among them), and passes on what a failed
    // read of `input` throws.  In SI units each value is divided by its
    // column's factor before it is stored (see storeTyped).
    static InputFile parse(std::string_view name, ByteReader& input, Units units);

    // The inputs the file gives, in the order of its header.
    const std::vector<Column>& columns() const { return columns_; }
    std::uint64_t rows() const { return rows_; }
    // Row r's value of its `k`-th column (every row is in memory, so its
    // index fits a size_t even where that has 32 bits).
    Real value(std::uint64_t row, std::size_t k) const {
        return values_[static_cast<std::size_t>(row) * columns_.size() + k];
    }

private:
    std::vector<Column> columns_;
    std::vector<Real> values_;
    std::uint64_t rows_ = 0;
};

}  // namespace drill::study
