// Points read from a CSV file: a header row that names inputs by their
// symbols (Np, Dc, phiOuter, phiInner, m, Gam, p, S, Tstr, in any order and
// any subset), each with the unit of its values in brackets if it likes
// (S[mm/rev], p[bar], or a cutting speed Np[m/min] or a feed rate
// S[mm/min]), then one row of values per point, each read as the
// dialogue reads a typed number, with any number of digits.  Fields may be quoted as RFC 4180 allows; lines end
// in LF or CR LF; empty lines and lines that begin with "#" are skipped, and
// a UTF-8 byte-order mark before the header is read past.  The header may
// name the study command's other columns too (the results, error,
// withinLimits, ...), so that the rows it wrote can be read back: their
// values are left unread, as are the columns the study derives from its
// points (NAME.worst, margin), and a row of the best points of groups that
// stands for a group without one (its best field begins with "none") is skipped.
//
// Files of other programs are read too: the fields may be separated by
// semicolons or tabs, as the header line shows (csv_dialect.h), and then a
// number may have a decimal comma; a column the header names that is none
// of the study command's (an operation, a part number) is carried: its
// texts are kept, row by row, for the output to write beside the results.
// A comment line "# units: own|si" before the header records the units of
// the values (unit_record.h).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "byte_reader.h"
#include "carried_texts.h"
#include "input_units.h"
#include "point_model.h"

namespace drill::study {

class InputFile {
public:
    // Reads and checks the whole input, parsing it as it is read; throws
    // UsageError naming `name`, the line and the column of the first fault
    // (a row longer than 16 MiB among them), and passes on what a failed
    // read of `input` throws.  The values are in the units the file
    // records, or without a record in `given` (own units when nothing is
    // given); a record that `given` contradicts is refused.  A value is
    // converted from its column's unit (the header's, or the input's own or,
    // in SI units, its SI unit) before it is stored (see inOwnUnit).
    static InputFile parse(std::string_view name, ByteReader& input, std::optional<Units> given);

    // The units the values were read in.
    Units units() const { return units_; }

    // The inputs the file gives, in the order of its header.
    const std::vector<Column>& columns() const { return columns_; }
    std::uint64_t rows() const { return rows_; }
    // Row r's value of its `k`-th column (every row is in memory, so its
    // index fits a size_t even where that has 32 bits).
    Real value(std::uint64_t row, std::size_t k) const {
        return values_[static_cast<std::size_t>(row) * columns_.size() + k];
    }

    // What row values of the `k`-th column give: the input itself, or for
    // a header Np[m/min] or S[mm/min] the cutting speed or feed rate the
    // input is formed from on each point.
    Quantity quantity(std::size_t k) const { return quantities_[k]; }
    // Row r's cutting speed (m/min) or feed rate (mm/min) of a column that
    // gives one, as typed: unrounded, since the point's input is formed
    // from it and rounded once.
    Ext amount(std::uint64_t row, std::size_t k) const {
        return amounts_[static_cast<std::size_t>(row) * columns_.size() + k];
    }

    // The columns carried through and their texts (none when the header
    // names only the command's columns).
    std::shared_ptr<const CarriedTexts> carried() const { return carried_; }

private:
    Units units_ = Units::Own;
    std::shared_ptr<CarriedTexts> carried_ = std::make_shared<CarriedTexts>();
    std::vector<Column> columns_;
    std::vector<Real> values_;
    std::vector<Quantity> quantities_;
    std::vector<Ext> amounts_;  // every column's, when some column forms its input
    std::uint64_t rows_ = 0;
};

}  // namespace drill::study
