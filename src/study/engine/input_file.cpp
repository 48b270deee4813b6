#include "input_file.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

#include "csv_dialect.h"
#include "derived_names.h"
#include "input_units.h"
#include "messages.h"
#include "quote.h"
#include "row_words.h"
#include "typed_value.h"
#include "unit_record.h"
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

    // The byte `ahead` places on (0: the next, at most kMostAhead), or
    // kEnd past the input's end.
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

    // How far peek sees: the whole buffer.
    static constexpr std::size_t kMostAhead = (std::size_t{1} << 16) - 1;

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
    static constexpr std::size_t kBufferSize = kMostAhead + 1;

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
                readComment();
            } else {
                break;
            }
        }
        recordLine_ = line_;
        recordStart_ = bytes_.offset();
        inRecord_ = true;
        seenRecord_ = true;
        return true;
    }

    // The comment lines before the first record, each by its first
    // kKeptCommentBytes bytes after the "#": where a file records its units.
    struct Comment {
        std::size_t line;
        std::string text;
    };
    const std::vector<Comment>& leadingComments() const { return leadingComments_; }

    // The record's line as it stands in the file, from where it starts to
    // its first line end outside quotes, read ahead without reading past it
    // (at most Bytes::kMostAhead bytes of it: a header is far shorter).
    std::string lineAhead() {
        std::string line;
        bool quoted = false;
        for (std::size_t ahead = 0; ahead <= Bytes::kMostAhead; ++ahead) {
            const int c = bytes_.peek(ahead);
            if (c == Bytes::kEnd || (!quoted && (c == '\n' || c == '\r'))) break;
            if (c == '"') quoted = !quoted;
            line += static_cast<char>(c);
        }
        return line;
    }

    // The fields from here on are separated by `c`.
    void separateBy(char c) { separator_ = c; }

    // The record's next field into `f`; false after its last one.
    bool nextField(Field& f) {
        if (!inRecord_) return false;
        readField(f);
        if (atLineEnd()) {
            if (bytes_.peek() != Bytes::kEnd) lineEnd();
            inRecord_ = false;
        } else {
            take();  // the separator
        }
        return true;
    }

    // `why` after the place it is about: the file, the line and the column.
    [[noreturn]] void fail(std::size_t line, std::size_t column, std::string_view why) const {
        throw UsageError(std::string(name_) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                         std::string(why));
    }

private:
    bool atEnd() { return bytes_.peek() == Bytes::kEnd; }
    bool atLineEnd() {
        const int c = bytes_.peek();
        return c == Bytes::kEnd || c == '\n' || c == '\r';
    }
    bool atFieldEnd() { return atLineEnd() || bytes_.peek() == separator_; }
    std::size_t column() const { return static_cast<std::size_t>(bytes_.offset() - lineStart_) + 1; }

    // The next byte of a record, which peek has shown to be there.
    char take() {
        if (bytes_.offset() - recordStart_ >= kMaxRecordBytes) {
            fail(recordLine_, 1, formatted(tr("the row is longer than {0} bytes"), {std::to_string(kMaxRecordBytes)}));
        }
        const char c = static_cast<char>(bytes_.peek());
        bytes_.skip();
        return c;
    }

    static constexpr std::size_t kKeptCommentBytes = 256;

    // Past a comment line, kept when it comes before the header.
    void readComment() {
        bytes_.skip();  // the "#"
        std::string text;
        while (!atLineEnd()) {
            if (text.size() < kKeptCommentBytes) text += static_cast<char>(bytes_.peek());
            bytes_.skip();
        }
        if (!seenRecord_) leadingComments_.push_back({line_, std::move(text)});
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
                if (atEnd()) fail(startLine, f.column, tr("a quoted field is not closed"));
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
            if (!atFieldEnd()) fail(line_, column(), tr("a quoted field goes on after its closing quote"));
            return;
        }
        while (!atFieldEnd()) {
            if (bytes_.peek() == '"') fail(line_, column(), tr("a quote inside an unquoted field"));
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
    bool seenRecord_ = false;
    char separator_ = ',';
    std::vector<Comment> leadingComments_;
};

// The units of the values: those the comment lines before the header
// record, which `given` (--units) must not contradict, or else `given`, or
// the program's own.
Units recordedUnits(const CsvReader& reader, std::optional<Units> given) {
    std::optional<Units> recorded;
    std::size_t recordLine = 0;
    for (const auto& [line, text] : reader.leadingComments()) {
        const UnitRecord record = unitRecordIn(text);
        if (record.kind == UnitRecord::Kind::None) continue;
        if (record.kind == UnitRecord::Kind::Unknown) {
            reader.fail(line,
                        1,
                        formatted(tr("the units {0} the file records are not {1} or {2}"),
                                  {quoteArgument(record.word), unitsWord(Units::Own), unitsWord(Units::SI)}));
        }
        if (recorded && *recorded != record.units) {
            reader.fail(line,
                        1,
                        formatted(tr("the file records its units twice, as {0} and as {1}"),
                                  {unitsWord(*recorded), unitsWord(record.units)}));
        }
        recorded = record.units;
        recordLine = line;
    }
    if (recorded && given && *given != *recorded) {
        reader.fail(recordLine,
                    1,
                    formatted(tr("the file records its values in {0} units, and {1} gives {2}: give {1} {0} or leave "
                                 "it out"),
                              {unitsWord(*recorded), "--units", unitsWord(*given)}));
    }
    return recorded.value_or(given.value_or(Units::Own));
}

// The separator of the fields, found from the header line where the
// reader stands.
char separatorAhead(CsvReader& reader) {
    std::string why;
    const std::optional<char> separator = separatorOf(reader.lineAhead(), why);
    if (!separator) reader.fail(reader.recordLine(), 1, why);
    return *separator;
}

// Why a header name that is none of the study command's columns is not
// carried through either, or "": a name the rows could not write, or one
// that looks like a column's symbol mistyped (its letters in another case),
// which would otherwise be carried while the input it means is missing.
std::string whyNotCarried(std::string_view name) {
    if (name.empty()) return std::string(tr("a column has no name; name it or remove it"));
    // Rows in SI units record them in JSON under this key: a column of that
    // name would stand beside it under the same one.
    if (name == kUnitRecordKey) {
        return formatted(tr("{0} is the key JSON rows record their units by; give the column another name"),
                         {quoteArgument(name)});
    }
    for (const Column c : allColumns()) {
        const std::string_view s = symbol(c);
        const bool sameLetters =
            s.size() == name.size() && std::equal(s.begin(), s.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            });
        if (sameLetters)
            return formatted(tr("{0} is not a column; {1} is (names keep their case)"), {quoteArgument(name), s});
    }
    return "";
}

}  // namespace

InputFile InputFile::parse(std::string_view name, ByteReader& input, std::optional<Units> given) {
    CsvReader reader(name, input);
    InputFile file;
    if (!reader.startRecord()) reader.fail(reader.line(), 1, tr("the file has no header row naming the inputs"));
    file.units_ = recordedUnits(reader, given);
    const char separator = separatorAhead(reader);
    reader.separateBy(separator);
    // What each field of the header is: one of the command's columns, of
    // which only the inputs' values are read, each in its column's unit; one
    // the study derives from its points (NAME.worst, margin), left unread as
    // the results are; or one carried through.
    struct Slot {
        std::optional<Column> column;
        bool carried = false;
        const InputUnit* unit = nullptr;  // an input's
    };
    std::vector<Slot> taken;
    std::vector<std::string> names;
    std::vector<Column> before;  // the command's columns the header has named so far
    Field f;
    while (reader.nextField(f)) {
        const HeaderName header = headerName(f.text);
        const std::optional<Column> c = columnNamed(header.symbol);
        const bool carried = !c && !isDerivedColumnName(header.symbol);
        if (carried) {
            const std::string why = whyNotCarried(f.text);
            if (!why.empty()) reader.fail(reader.recordLine(), f.column, why);
        }
        const std::string_view key = carried ? std::string_view(f.text) : header.symbol;
        if (std::find(names.begin(), names.end(), key) != names.end()) {
            reader.fail(reader.recordLine(), f.column, formatted(tr("{0} is named twice"), {quoteArgument(f.text)}));
        }
        names.emplace_back(key);
        Slot slot{c, carried};
        if (carried) {
            file.carried_->addColumn({f.text, before});
        } else if (c) {
            before.push_back(*c);
            if (isInput(*c)) {
                std::string why;
                slot.unit = columnUnit(*c, header.unit, file.units_, why);
                if (slot.unit == nullptr) reader.fail(reader.recordLine(), f.column, why);
                file.columns_.push_back(*c);
                file.quantities_.push_back(slot.unit->quantity);
            }
        }
        taken.push_back(slot);
    }
    if (file.columns_.empty()) {
        reader.fail(
            reader.recordLine(),
            1,
            formatted(tr("the header names no input ({0})"), {"Np, Dc, phiOuter, phiInner, m, Gam, p, S, Tstr"}));
    }
    const bool formsInputs =
        std::any_of(file.quantities_.begin(), file.quantities_.end(), [](Quantity q) { return q != Quantity::Stored; });
    // A record's input fields, read once the whole record is: a row of the
    // best points of groups that stands for a group without one (its best
    // field says why, see BestRowWriter) holds no point, and is skipped.
    std::vector<std::pair<std::size_t, Field>> inputs;
    std::vector<std::string> carried;
    while (reader.startRecord()) {
        std::size_t k = 0;
        inputs.clear();
        carried.clear();
        bool noPoint = false;
        while (reader.nextField(f)) {
            if (k == taken.size()) {
                reader.fail(reader.recordLine(),
                            f.column,
                            formatted(tr("more fields than the {0} the header names"), {std::to_string(taken.size())}));
            }
            const std::size_t place = k++;
            const Slot& slot = taken[place];
            if (slot.carried) {
                carried.push_back(f.text);
                continue;
            }
            if (slot.column == Column::best) noPoint = isNoneWord(f.text);
            if (slot.column && isInput(*slot.column)) inputs.emplace_back(place, f);
        }
        if (k < taken.size()) {
            reader.fail(reader.recordLine(),
                        f.column,
                        formatted(k == 1 ? tr("{0} field where the header names {1}")
                                         : tr("{0} fields where the header names {1}"),
                                  {std::to_string(k), std::to_string(taken.size())}));
        }
        if (noPoint) continue;
        for (const auto& placed : inputs) {
            const std::size_t place = placed.first;
            const Field& field = placed.second;
            const Column c = *taken[place].column;
            const InputUnit& unit = *taken[place].unit;
            const std::string number = withDecimalPoint(field.text, separator);
            auto refuse = [&] {
                reader.fail(reader.recordLine(),
                            field.column,
                            std::string(symbol(c)) + ": " + whyNotStored(number, quoteArgument(field.text)));
            };
            // Stored, as an option's value is; a cutting speed or a feed
            // rate kept as typed: the point's spindle speed or feed is
            // formed from it (points.h).
            const std::optional<Ext> typed = typedNumber(number);
            if (!typed) refuse();
            ValueList::Value value;
            try {
                value = ValueList::valueIn(unit, *typed);
            } catch (const ArithmeticFault&) {
                refuse();
            }
            file.values_.push_back(value.stored);
            if (formsInputs) file.amounts_.push_back(value.amount);
        }
        for (const std::string& text : carried) file.carried_->add(text);
        if (++file.rows_ > kMaxPoints) reader.fail(reader.recordLine(), 1, tr("the file has more than 10^9 points"));
    }
    if (file.rows_ == 0) reader.fail(reader.line(), 1, tr("the file has no points, only its header"));
    return file;
}

}  // namespace drill::study
