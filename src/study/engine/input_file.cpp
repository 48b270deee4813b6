#include "input_file.h"

#include <algorithm>
#include <optional>

#include "quote.h"
#include "row_words.h"
#include "typed_value.h"
#include "usage_error.h"
#include "value_list.h"

namespace drill::study {

namespace {

struct Field {
    std::string text;
    std::size_t column = 1;  // 1-based character position where the field starts
};

// The fields of a CSV text, one at a time, so that a line of a hundred
// million fields costs no more memory than its longest field.
class CsvReader {
public:
    CsvReader(std::string_view name, std::string_view text) : name_(name), text_(text) {
        // A byte-order mark, as some spreadsheets write one, before the header.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = lineStart_ = 3;
    }

    std::size_t line() const { return line_; }
    std::size_t recordLine() const { return recordLine_; }

    // Moves to the next line that holds a record: past empty lines and
    // comment lines (those that begin with "#").  False at the end.
    bool startRecord() {
        for (;;) {
            if (atEnd()) return false;
            const char c = text_[pos_];
            if (c == '\n' || c == '\r') {
                lineEnd();
            } else if (c == '#') {
                while (!atEnd() && text_[pos_] != '\n' && text_[pos_] != '\r') ++pos_;
            } else {
                break;
            }
        }
        recordLine_ = line_;
        inRecord_ = true;
        return true;
    }

    // The record's next field into `f`; false after its last one.
    bool nextField(Field& f) {
        if (!inRecord_) return false;
        readField(f);
        if (atEnd() || text_[pos_] == '\n' || text_[pos_] == '\r') {
            if (!atEnd()) lineEnd();
            inRecord_ = false;
        } else {
            ++pos_;  // the comma
        }
        return true;
    }

    [[noreturn]] void fail(std::size_t line, std::size_t column, const std::string& why) const {
        throw UsageError(std::string(name_) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + why);
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    std::size_t column() const { return pos_ - lineStart_ + 1; }

    void lineEnd() {
        if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
        ++line_;
        lineStart_ = pos_;
    }

    void readField(Field& f) {
        f.text.clear();
        f.column = column();
        if (!atEnd() && text_[pos_] == '"') {
            const std::size_t startLine = line_;
            ++pos_;
            for (;;) {
                if (atEnd()) fail(startLine, f.column, "a quoted field is not closed");
                const char c = text_[pos_++];
                if (c == '"') {
                    if (!atEnd() && text_[pos_] == '"') {
                        f.text += '"';
                        ++pos_;
                        continue;
                    }
                    break;
                }
                if (c == '\n') {
                    ++line_;
                    lineStart_ = pos_;
                }
                f.text += c;
            }
            if (!atEnd() && text_[pos_] != ',' && text_[pos_] != '\n' && text_[pos_] != '\r') {
                fail(line_, column(), "a quoted field goes on after its closing quote");
            }
            return;
        }
        while (!atEnd() && text_[pos_] != ',' && text_[pos_] != '\n' && text_[pos_] != '\r') {
            if (text_[pos_] == '"') fail(line_, column(), "a quote inside an unquoted field");
            f.text += text_[pos_++];
        }
    }

    std::string_view name_;
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    std::size_t lineStart_ = 0;
    std::size_t recordLine_ = 1;
    bool inRecord_ = false;
};

}  // namespace

InputFile InputFile::parse(std::string_view name, std::string_view text, Units units) {
    CsvReader reader(name, text);
    InputFile file;
    if (!reader.startRecord()) reader.fail(reader.line(), 1, "the file has no header row naming the inputs");
    // The column each field of the header names; only the inputs' values
    // are read.
    std::vector<Column> taken;
    Field f;
    while (reader.nextField(f)) {
        const std::optional<Column> c = columnNamed(f.text);
        if (!c) {
            reader.fail(
                reader.recordLine(), f.column, quoteArgument(f.text) + " is not a column (" + allColumnNames() + ")");
        }
        if (std::find(taken.begin(), taken.end(), *c) != taken.end()) {
            reader.fail(reader.recordLine(), f.column, quoteArgument(f.text) + " is named twice");
        }
        taken.push_back(*c);
        if (isInput(*c)) file.columns_.push_back(*c);
    }
    if (file.columns_.empty()) {
        reader.fail(
            reader.recordLine(), 1, "the header names no input (Np, Dc, phiOuter, phiInner, m, Gam, p, S, Tstr)");
    }
    // A record's input fields, read once the whole record is: a row of the
    // best points of groups that stands for a group without one (its best
    // field says why, see BestRowWriter) holds no point, and is skipped.
    std::vector<std::pair<Column, Field>> inputs;
    while (reader.startRecord()) {
        std::size_t k = 0;
        inputs.clear();
        bool noPoint = false;
        while (reader.nextField(f)) {
            if (k == taken.size()) {
                reader.fail(reader.recordLine(),
                            f.column,
                            "more fields than the " + std::to_string(taken.size()) + " the header names");
            }
            const Column c = taken[k++];
            if (c == Column::best) noPoint = !f.text.empty() && f.text != kBestFound;
            if (isInput(c)) inputs.emplace_back(c, f);
        }
        if (k < taken.size()) {
            reader.fail(reader.recordLine(),
                        f.column,
                        std::to_string(k) + (k == 1 ? " field" : " fields") + " where the header names " +
                            std::to_string(taken.size()));
        }
        if (noPoint) continue;
        for (const auto& [c, field] : inputs) {
            const std::optional<Real> value = storeTyped(field.text, unitsPerStoredUnit(c, units));
            if (!value) {
                reader.fail(reader.recordLine(),
                            field.column,
                            std::string(symbol(c)) + ": " + quoteArgument(field.text) + " " + whyNotStored(field.text));
            }
            file.values_.push_back(*value);
        }
        if (++file.rows_ > kMaxPoints) reader.fail(reader.recordLine(), 1, "the file has more than 10^9 points");
    }
    if (file.rows_ == 0) reader.fail(reader.line(), 1, "the file has no points, only its header");
    return file;
}

}  // namespace drill::study
