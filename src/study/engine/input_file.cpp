#include "input_file.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "derived_names.h"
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

// The bytes of the input a buffer at a time, with the next one or two in
// view.
class Bytes {
public:
    static constexpr int kEnd = -1;

    explicit Bytes(ByteReader& input) : input_(input), buffer_(std::make_unique<char[]>(kBufferSize)) {}

    // The byte `ahead` places on (0: the next, at most 2: a byte-order
    // mark's last), or kEnd past the input's end.
    int peek(std::size_t ahead = 0) {
        if (pos_ + ahead >= len_ && !fill(ahead + 1)) return kEnd;
        return static_cast<unsigned char>(buffer_[pos_ + ahead]);
    }
    // Past the next byte, which peek has shown to be there.
    void skip() {
        ++pos_;
        ++offset_;
    }
    // How many bytes have been read past since the input's start.
    std::uint64_t offset() const { return offset_; }

private:
    // At least `wanted` bytes from pos_ on at hand, unless the input ends
    // first.
    bool fill(std::size_t wanted) {
        if (ended_) return false;
        std::copy(buffer_.get() + pos_, buffer_.get() + len_, buffer_.get());
        len_ -= pos_;
        pos_ = 0;
        while (len_ < wanted) {
            const std::size_t got = input_.read(buffer_.get() + len_, kBufferSize - len_);
            if (got == 0) {
                ended_ = true;
                return false;
            }
            len_ += got;
        }
        return true;
    }

    // A pipe's whole content at hand (its usual capacity) in one read; on
    // the heap, as the page's stack is small.
    static constexpr std::size_t kBufferSize = 1 << 16;

    ByteReader& input_;
    std::unique_ptr<char[]> buffer_;
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
    std::uint64_t offset_ = 0;
    bool ended_ = false;
};

// The fields of a CSV input, one at a time as its bytes arrive, so that a
// line of a hundred million fields costs no more memory than its longest
// field, and a row that goes on without end (a device's endless bytes)
// ends in a message at kMaxRecordBytes rather than in the memory running
// out.
class CsvReader {
public:
    // A row as long as this is none a program or a person writes (the
    // study command's own widest CSV row is a few kilobytes), and one that
    // long still fits in memory many times over.
    static constexpr std::uint64_t kMaxRecordBytes = std::uint64_t{1} << 24;

    CsvReader(std::string_view name, ByteReader& input) : name_(name), bytes_(input) {
        // A byte-order mark, as some spreadsheets write one, before the header.
        if (bytes_.peek() == 0xEF && bytes_.peek(1) == 0xBB && bytes_.peek(2) == 0xBF) {
            for (int k = 0; k < 3; ++k) bytes_.skip();
            lineStart_ = bytes_.offset();
        }
    }

    std::size_t line() const { return line_; }
    std::size_t recordLine() const { return recordLine_; }

    // Moves to the next line that holds a record: past empty lines and
    // comment lines (those that begin with "#").  False at the end.
    bool startRecord() {
        for (;;) {
            const int c = bytes_.peek();
            if (c == Bytes::kEnd) return false;
            if (c == '\n' || c == '\r') {
                lineEnd();
            } else if (c == '#') {
                while (!atLineEnd()) bytes_.skip();
            } else {
                break;
            }
        }
        recordLine_ = line_;
        recordStart_ = bytes_.offset();
        inRecord_ = true;
        return true;
    }

    // The record's next field into `f`; false after its last one.
    bool nextField(Field& f) {
        if (!inRecord_) return false;
        readField(f);
        if (atLineEnd()) {
            if (bytes_.peek() != Bytes::kEnd) lineEnd();
            inRecord_ = false;
        } else {
            take();  // the comma
        }
        return true;
    }

    [[noreturn]] void fail(std::size_t line, std::size_t column, const std::string& why) const {
        throw UsageError(std::string(name_) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + why);
    }

private:
    bool atEnd() { return bytes_.peek() == Bytes::kEnd; }
    bool atLineEnd() {
        const int c = bytes_.peek();
        return c == Bytes::kEnd || c == '\n' || c == '\r';
    }
    bool atFieldEnd() { return atLineEnd() || bytes_.peek() == ','; }
    std::size_t column() const { return static_cast<std::size_t>(bytes_.offset() - lineStart_) + 1; }

    // The next byte of a record, which peek has shown to be there.
    char take() {
        if (bytes_.offset() - recordStart_ >= kMaxRecordBytes) {
            fail(recordLine_, 1, "the row is longer than " + std::to_string(kMaxRecordBytes) + " bytes");
        }
        const char c = static_cast<char>(bytes_.peek());
        bytes_.skip();
        return c;
    }

    void lineEnd() {
        const bool cr = bytes_.peek() == '\r';
        bytes_.skip();
        if (cr && bytes_.peek() == '\n') bytes_.skip();
        ++line_;
        lineStart_ = bytes_.offset();
    }

    void readField(Field& f) {
        f.text.clear();
        f.column = column();
        if (bytes_.peek() == '"') {
            const std::size_t startLine = line_;
            take();
            for (;;) {
                if (atEnd()) fail(startLine, f.column, "a quoted field is not closed");
                const char c = take();
                if (c == '"') {
                    if (bytes_.peek() == '"') {
                        f.text += take();
                        continue;
                    }
                    break;
                }
                if (c == '\n') {
                    ++line_;
                    lineStart_ = bytes_.offset();
                }
                f.text += c;
            }
            if (!atFieldEnd()) fail(line_, column(), "a quoted field goes on after its closing quote");
            return;
        }
        while (!atFieldEnd()) {
            if (bytes_.peek() == '"') fail(line_, column(), "a quote inside an unquoted field");
            f.text += take();
        }
    }

    std::string_view name_;
    Bytes bytes_;
    std::size_t line_ = 1;
    std::uint64_t lineStart_ = 0;    // the offset of the line's first byte
    std::uint64_t recordStart_ = 0;  // ... and of the record's
    std::size_t recordLine_ = 1;
    bool inRecord_ = false;
};

}  // namespace

InputFile InputFile::parse(std::string_view name, ByteReader& input, Units units) {
    CsvReader reader(name, input);
    InputFile file;
    if (!reader.startRecord()) reader.fail(reader.line(), 1, "the file has no header row naming the inputs");
    // The column each field of the header names; only the inputs' values
    // are read.
    // (A column the study derives from its points, NAME.worst or margin,
    // is left unread as the results are: none.)
    std::vector<std::optional<Column>> taken;
    std::vector<std::string> names;
    Field f;
    while (reader.nextField(f)) {
        const std::optional<Column> c = columnNamed(f.text);
        if (!c && !isDerivedColumnName(f.text)) {
            reader.fail(
                reader.recordLine(), f.column, quoteArgument(f.text) + " is not a column (" + allColumnNames() + ")");
        }
        if (std::find(names.begin(), names.end(), f.text) != names.end()) {
            reader.fail(reader.recordLine(), f.column, quoteArgument(f.text) + " is named twice");
        }
        names.push_back(f.text);
        taken.push_back(c);
        if (c && isInput(*c)) file.columns_.push_back(*c);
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
            const std::optional<Column> c = taken[k++];
            if (c == Column::best) noPoint = isNoneWord(f.text);
            if (c && isInput(*c)) inputs.emplace_back(*c, f);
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
