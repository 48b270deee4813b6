// A study's rows gathered as columns, for the C interface's study into a
// table: the binary records the study forms on its threads
// (record_format.h) taken apart, chunk by chunk as they come, into one
// array a column, each from malloc() so that the caller takes it over
// without a copy.  A text column is held as codes into a table of its
// distinct texts, since a study's texts are few (a handful of warning
// combinations, of limits broken, of best words) however many its rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "captured_destinations.h"
#include "drillcalc/drillcalc.h"
#include "record_format.h"

namespace drill::capi {

class TableBuilder : public study::RecordTaker {
public:
    void begin(std::vector<study::RecordField> fields) override;
    // Whether the rows come as records (else they are text: a table, a
    // chart, the sensitivity's rows).
    bool began() const { return began_; }
    // Whole records, one after another, the first after the mark that
    // the rows begin.
    void take(std::string_view records);
    // Everything into `table`, whose members are set; the builder is empty
    // after.  Throws std::bad_alloc, when `table` holds what it was given
    // so far for drillcalc_study_table_free.
    void handOver(drillcalc_study_table& table);

private:
    struct ColumnBuild {
        study::RecordField field;
        MallocBuffer values;   // floats, integers or codes
        MallocBuffer missing;  // an integer column's: a byte a row
        // A text column's distinct texts in the order first met, and the
        // code of the text last met, which most rows repeat.
        std::unordered_map<std::string, std::int32_t> codes;
        MallocBuffer texts;
        MallocBuffer offsets;
        std::string lastText;
        std::int32_t lastCode = -1;
    };
    std::int32_t codeOf(ColumnBuild& column, std::string_view text);

    bool began_ = false;
    bool marked_ = false;  // whether the rows have begun (a CSV header line)
    std::vector<ColumnBuild> columns_;
    std::size_t rows_ = 0;
};

}  // namespace drill::capi
