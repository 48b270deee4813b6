// A study's rows as binary records, for a program that runs the command
// within itself and wants its rows as columns of numbers rather than as
// text to be read again: the CSV's columns and values, each field formed
// on the computing threads as the CSV forms it and stored as what a reader
// of that CSV gets from it.
//
// The records follow a mark that the rows begin (kRecordsBegin), written
// where the CSV writes its header line: so a study that writes no rows at
// all (no best point) is told from one that writes a header alone.
//
// A record is its fields one after another, in the columns' order: a
// number as the 4 bytes of the float its text reads as (NaN for an empty
// field), a pass count, error or location as 8 bytes of an integer
// (kMissingInteger for an empty field), and any other field (a truth, the
// warnings' names, the limits broken, the best column, a text carried from
// an input file) as its length in 4 bytes and its bytes, unquoted.  Every
// number in the host's byte order: the records never leave the process.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "row_format.h"

namespace drill::study {

enum class FieldKind : std::uint8_t { Number, Integer, Text };

struct RecordField {
    std::string name;  // the column's symbol, the CSV header's field
    FieldKind kind;
};

inline constexpr std::string_view kRecordsBegin = "records\n";
inline constexpr std::int64_t kMissingInteger = std::numeric_limits<std::int64_t>::min();

class RecordFormat : public RowFormat {
public:
    RecordFormat(RowColumns columns, Units units, std::vector<Limit> limits);

    // The mark, and no footer: the fields say what the columns are.
    std::string header() const override { return std::string(kRecordsBegin); }
    void format(std::string& out, const Row& row, std::uint64_t number) const override;

    std::vector<RecordField> fields() const;

private:
    std::vector<FieldKind> kinds_;  // by column
};

// Who takes a study's rows as records: told the fields once the study knows
// its columns, before the first record reaches its rows.
class RecordTaker {
public:
    virtual ~RecordTaker() = default;
    virtual void begin(std::vector<RecordField> fields) = 0;
};

}  // namespace drill::study
