// A study's rows as text: an aligned table, CSV (RFC 4180) or JSON (one
// array of flat objects).  Numbers are the shortest text that reads back as
// the same value (see number_text.h); a point that faulted has empty
// results and its error and location numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "study/columns.h"
#include "study/limits.h"

namespace drill::study {

enum class Format { Table, Csv, Json };

class RowWriter {
public:
    RowWriter(Format format, std::vector<Column> columns, Units units, std::vector<Limit> limits, bool trace);

    // What comes before the first row: the header, or the opening bracket.
    std::string header() const;
    // Point number `index` of the output (0 for the first), with its trace.
    void appendRow(std::string& out, const PointOutcome& point, std::uint64_t index) const;
    // What comes after the last row.
    std::string footer() const;

private:
    void appendTableRow(std::string& out, const PointOutcome& point) const;
    void appendCsvRow(std::string& out, const PointOutcome& point) const;
    void appendJsonRow(std::string& out, const PointOutcome& point, std::uint64_t index) const;
    void appendTableTrace(std::string& out, const PointOutcome& point) const;
    void appendJsonTrace(std::string& out, const PointOutcome& point) const;
    // Appends the column's value of the point as text; nothing for a result
    // of a point that faulted, and for the error and location of one that
    // did not.
    void appendValue(std::string& out, Column c, const PointOutcome& point) const;

    Format format_;
    std::vector<Column> columns_;
    Units units_;
    std::vector<Limit> limits_;
    bool trace_;
    std::vector<int> widths_;            // of the table's columns
    std::vector<std::string> jsonKeys_;  // the columns' symbols as JSON strings
};

}  // namespace drill::study
