// A study's rows as CSV (RFC 4180, lines ending in CR LF): a header row of
// the columns' symbols, then one record a point; in SI units the comment
// line "# units: si" comes first (unit_record.h).
#pragma once

#include "row_format.h"

namespace drill::study {

class CsvFormat : public RowFormat {
public:
    using RowFormat::RowFormat;

    std::string header() const override;
    void format(std::string& out, const Row& row, std::uint64_t number) const override;
};

}  // namespace drill::study
