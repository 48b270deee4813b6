// A study's rows as CSV (RFC 4180, lines ending in CR LF): a header row of
// the columns' symbols, then one record a point.
#pragma once

#include "row_reporter.h"

namespace drill::study {

class CsvReporter : public RowReporter {
public:
    using RowReporter::RowReporter;

    std::string header() const override;
    void formatNotedRow(std::string& out, const PointOutcome& point, std::uint64_t row,
                        const RowNote& note) const override;
};

}  // namespace drill::study
