#include "input_file.h"

#include "quote.h"
#include "typed_value.h"
#include "usage_error.h"
#include "value_list.h"

namespace drill::study {

namespace {

struct Field {
    std::string text;
    std::size_t column;  // 1-based character position where the field starts
};

class CsvReader {
public:
    CsvReader(std::string_view name, std::string_view text) : name_(name), text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    std::size_t line() const { return line_; }

    // The fields of the next line that holds anything.
    std::vector<Field> nextRecord() {
        while (!atEnd() && (text_[pos_] == '\n' || text_[pos_] == '\r')) lineEnd();
        std::vector<Field> fields;
        if (atEnd()) return fields;
        recordLine_ = line_;
        for (;;) {
            fields.push_back(field());
            if (atEnd() || text_[pos_] == '\n' || text_[pos_] == '\r') break;
            ++pos_;  // the comma
        }
        if (!atEnd()) lineEnd();
        return fields;
    }

    [[noreturn]] void fail(std::size_t line, std::size_t column, const std::string& why) const {
        throw UsageError(std::string(name_) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + why);
    }
    std::size_t recordLine() const { return recordLine_; }

private:
    std::size_t column() const { return pos_ - lineStart_ + 1; }

    void lineEnd() {
        if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
        ++line_;
        lineStart_ = pos_;
    }

    Field field() {
        Field f{"", column()};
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
            return f;
        }
        while (!atEnd() && text_[pos_] != ',' && text_[pos_] != '\n' && text_[pos_] != '\r') {
            if (text_[pos_] == '"') fail(line_, column(), "a quote inside an unquoted field");
            f.text += text_[pos_++];
        }
        return f;
    }

    std::string_view name_;
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    std::size_t lineStart_ = 0;
    std::size_t recordLine_ = 1;
};

}  // namespace

InputFile InputFile::parse(std::string_view name, std::string_view text, Units units) {
    CsvReader reader(name, text);
    InputFile file;
    const std::vector<Field> header = reader.nextRecord();
    if (header.empty()) reader.fail(1, 1, "the file has no header row naming the inputs");
    for (const Field& f : header) {
        const std::optional<Column> c = columnNamed(f.text);
        if (!c || !isInput(*c)) {
            reader.fail(reader.recordLine(),
                        f.column,
                        quoteArgument(f.text) + " is not an input (Np, Dc, phiOuter, phiInner, m, Gam, p, S, Tstr)");
        }
        for (const Column seen : file.columns_) {
            if (seen == *c) reader.fail(reader.recordLine(), f.column, quoteArgument(f.text) + " is named twice");
        }
        file.columns_.push_back(*c);
    }
    while (!reader.atEnd()) {
        const std::vector<Field> record = reader.nextRecord();
        if (record.empty()) break;
        if (record.size() != file.columns_.size()) {
            reader.fail(
                reader.recordLine(),
                record.size() > file.columns_.size() ? record[file.columns_.size()].column : record.back().column,
                std::to_string(record.size()) + " fields where the header names " +
                    std::to_string(file.columns_.size()));
        }
        for (std::size_t k = 0; k < record.size(); ++k) {
            const Column c = file.columns_[k];
            const std::optional<Real> value = storeTyped(record[k].text, unitsPerStoredUnit(c, units));
            if (!value) {
                const char* why =
                    typedNumber(record[k].text) ? " is too large for the calculation's numbers" : " is not a number";
                reader.fail(reader.recordLine(),
                            record[k].column,
                            std::string(symbol(c)) + ": " + quoteArgument(record[k].text) + why);
            }
            file.values_.push_back(*value);
        }
        if (++file.rows_ > kMaxPoints) reader.fail(reader.recordLine(), 1, "the file has more than 10^9 points");
    }
    if (file.rows_ == 0) reader.fail(reader.line(), 1, "the file has no points, only its header");
    return file;
}

}  // namespace drill::study
