/*
 * Takes packed binary records apart into one malloc() buffer a column and passes those buffers to
 * the C caller's table. The fields given to begin() fix the order and width in which take() reads
 * every record, so begin() has to come first; handOver() then releases the buffers and resets the
 * builder. Texts are stored once each, and their rows hold codes.
 */
#include "table_builder.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace drill::capi {

namespace {

template <typename Value>
void appendValue(MallocBuffer& to, Value value) {
    to.appendValue(value);
}

template <typename Value>
Value readValue(const char*& at) {
    Value value;
    // Fields are packed and texts vary in length, so a value may start at any address; copying its
    // bytes avoids a misaligned read.
    std::memcpy(&value, at, sizeof value);
    at += sizeof value;
    return value;
}

char* copiedName(const std::string& name) {
    auto* copy = static_cast<char*>(std::malloc(name.size() + 1));
    if (copy == nullptr) throw std::bad_alloc();
    std::memcpy(copy, name.c_str(), name.size() + 1);
    return copy;
}

}  // namespace

void TableBuilder::begin(std::vector<study::RecordField> fields) {
    began_ = true;
    columns_ = std::vector<ColumnBuild>(fields.size());
    for (std::size_t k = 0; k < fields.size(); ++k) {
        columns_[k].field = std::move(fields[k]);
        // The leading 0 lets text k run from offset k to offset k + 1: the texts "ab" and "c" give
        // 0, 2, 3.
        if (columns_[k].field.kind == study::FieldKind::Text) appendValue(columns_[k].offsets, std::size_t{0});
    }
}

std::int32_t TableBuilder::codeOf(ColumnBuild& column, std::string_view text) {
    // Before the first text lastCode is -1, so an empty first text is not mistaken for a repeat of
    // the empty lastText.
    if (column.lastCode >= 0 && text == column.lastText) return column.lastCode;
    column.lastText.assign(text);
    // A new text gets the count of texts before it as its code, so codes follow the order of
    // offsets: a, b, a gives 0, 1, 0.
    auto [at, added] = column.codes.try_emplace(column.lastText, static_cast<std::int32_t>(column.codes.size()));
    if (added) {
        column.texts.append(text);
        appendValue(column.offsets, column.texts.size());
    }
    column.lastCode = at->second;
    return column.lastCode;
}

void TableBuilder::take(std::string_view records) {
    if (!marked_ && records.starts_with(study::kRecordsBegin)) {
        marked_ = true;
        records.remove_prefix(study::kRecordsBegin.size());
    }
    if (columns_.empty()) return;  // rows of no column: nothing to hold
    const char* at = records.data();
    const char* const end = at + records.size();
    // The end is tested only between records, so a chunk must hold whole ones.
    while (at < end) {
        for (ColumnBuild& column : columns_) {
            switch (column.field.kind) {
            case study::FieldKind::Number: appendValue(column.values, readValue<float>(at)); break;
            case study::FieldKind::Integer: {
                const auto value = readValue<std::int64_t>(at);
                const bool missing = value == study::kMissingInteger;
                // A missing integer is stored as 0 with its flag at 1, which keeps both arrays at
                // one entry a row.
                appendValue(column.values, missing ? std::int64_t{0} : value);
                appendValue(column.missing, static_cast<unsigned char>(missing ? 1 : 0));
                break;
            }
            case study::FieldKind::Text: {
                const auto length = readValue<std::uint32_t>(at);
                const std::string_view text(at, length);
                at += length;
                appendValue(column.values, codeOf(column, text));
                break;
            }
            }
        }
        ++rows_;
    }
}

void TableBuilder::handOver(drillcalc_study_table& table) {
    table.formed = began_ ? 1 : 0;
    if (!began_) return;
    // No rows at all, not even the header a CSV would have: no columns.
    if (!marked_) columns_.clear();
    table.row_count = rows_;
    // The extra element keeps the size above zero when there are no columns, so null can only mean
    // failure. Zeroed members let drillcalc_study_table_free run on a table left half filled by a
    // throw.
    table.columns = static_cast<drillcalc_table_column*>(std::calloc(columns_.size() + 1, sizeof *table.columns));
    if (table.columns == nullptr) throw std::bad_alloc();
    table.column_count = columns_.size();
    for (std::size_t k = 0; k < columns_.size(); ++k) {
        ColumnBuild& from = columns_[k];
        drillcalc_table_column& to = table.columns[k];
        to.name = copiedName(from.field.name);
        switch (from.field.kind) {
        case study::FieldKind::Number:
            to.kind = DRILLCALC_COLUMN_NUMBER;
            to.numbers = reinterpret_cast<float*>(from.values.release());
            break;
        case study::FieldKind::Integer:
            to.kind = DRILLCALC_COLUMN_INTEGER;
            to.integers = reinterpret_cast<std::int64_t*>(from.values.release());
            to.missing = reinterpret_cast<unsigned char*>(from.missing.release());
            break;
        case study::FieldKind::Text:
            to.kind = DRILLCALC_COLUMN_TEXT;
            to.codes = reinterpret_cast<std::int32_t*>(from.values.release());
            // The count comes from the map, as the offsets hold one entry more than there are
            // texts.
            to.text_count = from.codes.size();
            to.text_offsets = reinterpret_cast<std::size_t*>(from.offsets.release());
            to.text_bytes = from.texts.release();
            break;
        }
    }
    // The released buffers are null by now, so clearing the columns frees nothing the table owns.
    columns_.clear();
    rows_ = 0;
    began_ = false;
    marked_ = false;
}

}  // namespace drill::capi
