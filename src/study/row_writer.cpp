/*
 * Turns calculated points into text in the format fixed at construction. The constructor works out
 * column widths and quoted JSON keys once; header, appendRow and footer only read them, and the
 * caller joins their texts in that order. The row methods of the three formats take a column's
 * text from appendValue, which appends nothing where a point has no value, and each shows that gap
 * its own way: a dash, an empty field or null.
 */
#include "study/row_writer.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "study/number_text.h"

namespace drill::study {

namespace {

// Table columns are right-aligned in at least this many characters: the
// shortest text of a typical Real is at most 10 long (a few reach 15 and
// push the rest of their row on); a value converted to SI units is a
// double of about 17 digits.
constexpr int kOwnWidth = 10;
constexpr int kSiWidth = 18;
constexpr int kLimitsWidth = 12;

// Puts one blank before every cell, so that a text wider than its column still stands apart from
// its neighbour; it is never cut. With width 10, "12.5" becomes 1 + 6 blanks and 4 characters, 11
// in all.
void appendPadded(std::string& out, std::string_view text, int width) {
    out += ' ';
    if (static_cast<int>(text.size()) < width) out.append(static_cast<std::size_t>(width) - text.size(), ' ');
    out += text;
}

// A JSON string, escaped by the JSON library.
std::string jsonString(std::string_view text) { return nlohmann::json(std::string(text)).dump(); }

// The quantities a pass records, with the column whose symbol, unit and SI
// factor they share.
struct PassField {
    const char* key;
    Column column;  // for the unit; passes for the sub-interval counts
    Real PassRecord::*value;
};
// Both trace methods walk this table, so its order is that of the trace's columns and of the JSON
// members.
constexpr PassField kPassFields[] = {
    {"mu", Column::mu, &PassRecord::muAtStart},
    {"lossCoef", Column::lossCoef, &PassRecord::lossCoefAtStart},
    {"M", Column::M, &PassRecord::M},
    {"YT", Column::YT, &PassRecord::YT},
    {"QZ", Column::QZ, &PassRecord::QZ},
    {"HeatNet", Column::HeatNet, &PassRecord::HeatNet},
    {"Temp", Column::Temp, &PassRecord::Temp},
    {"dTemp", Column::dTemp, &PassRecord::dTemp},
};

}  // namespace

RowWriter::RowWriter(Format format, std::vector<Column> columns, Units units, std::vector<Limit> limits, bool trace)
    : format_(format), columns_(std::move(columns)), units_(units), limits_(std::move(limits)), trace_(trace) {
    // A long symbol or unit widens its column beyond this minimum; header and rows take the same
    // widths_ entry, which keeps them aligned.
    const int least = units == Units::SI ? kSiWidth : kOwnWidth;
    for (const Column c : columns_) {
        widths_.push_back(
            std::max({least, static_cast<int>(symbol(c).size()), static_cast<int>(unit(c, units).size())}));
        jsonKeys_.push_back(jsonString(symbol(c)));
    }
}

void RowWriter::appendValue(std::string& out, Column c, const PointOutcome& point) const {
    // Tested first, since these two columns are filled for a faulted point alone, the reverse of
    // the results below.
    if (c == Column::error || c == Column::location) {
        if (point.faulted) appendShortest(out, c == Column::error ? static_cast<int>(point.error) : point.location);
    } else if (isInput(c)) {
        appendNumber(out, inputOf(c, point.inputs), c, units_);
    } else if (!point.faulted) {
        if (c == Column::passes) {
            appendShortest(out, point.results.passes);
        } else {
            appendNumber(out, storedValue(c, point), c, units_);
        }
    }
}

std::string RowWriter::header() const {
    std::string out;
    switch (format_) {
    case Format::Table: {
        std::string units;
        for (std::size_t k = 0; k < columns_.size(); ++k) {
            appendPadded(out, symbol(columns_[k]), widths_[k]);
            appendPadded(units, unit(columns_[k], units_), widths_[k]);
        }
        if (!limits_.empty()) {
            appendPadded(out, "withinLimits", kLimitsWidth);
            out += "  violated";
        }
        out += '\n';
        // Trailing blanks of the units line would only be noise.
        units.erase(units.find_last_not_of(' ') + 1);
        // Empty when no column has a unit: find_last_not_of then gives npos, and npos + 1 wraps to
        // 0, so everything is erased. The line end still follows, so the header has two lines
        // either way.
        out += units;
        out += '\n';
        break;
    }
    case Format::Csv:
        for (std::size_t k = 0; k < columns_.size(); ++k) {
            if (k > 0) out += ',';
            out += symbol(columns_[k]);
        }
        if (!limits_.empty()) out += ",withinLimits,violated";
        out += "\r\n";
        break;
    case Format::Json: out += "[\n"; break;
    }
    return out;
}

// Begins with the line end that the last JSON row leaves out; with no rows the text is still a
// valid empty array.
std::string RowWriter::footer() const { return format_ == Format::Json ? "\n]\n" : ""; }

// The index matters to JSON alone, and the trace to Table and JSON: a CSV row is the same with or
// without it.
void RowWriter::appendRow(std::string& out, const PointOutcome& point, std::uint64_t index) const {
    switch (format_) {
    case Format::Table:
        appendTableRow(out, point);
        if (trace_) appendTableTrace(out, point);
        break;
    case Format::Csv: appendCsvRow(out, point); break;
    case Format::Json: appendJsonRow(out, point, index); break;
    }
}

void RowWriter::appendTableRow(std::string& out, const PointOutcome& point) const {
    std::string text;
    for (std::size_t k = 0; k < columns_.size(); ++k) {
        text.clear();
        appendValue(text, columns_[k], point);
        appendPadded(out, text.empty() ? "-" : text, widths_[k]);
    }
    if (!limits_.empty()) {
        std::string violated;
        const bool within = withinLimits(limits_, point, units_, &violated);
        appendPadded(out, within ? "true" : "false", kLimitsWidth);
        out += "  ";
        out += violated;
    }
    out += '\n';
}

void RowWriter::appendTableTrace(std::string& out, const PointOutcome& point) const {
    if (point.faulted) return;
    // The heading's 10 characters match the pass number below, a blank and 9 places; inner and
    // outer take 7 each, a blank and 6 places.
    out += "      pass";
    const int width = units_ == Units::SI ? kSiWidth : kOwnWidth;
    for (const PassField& f : kPassFields) appendPadded(out, f.key, width);
    out += "  inner  outer\n";
    int pass = 0;
    for (const PassRecord& record : point.results.passRecords()) {
        std::string number;
        appendShortest(number, ++pass);
        appendPadded(out, number, 9);
        for (const PassField& f : kPassFields) {
            std::string value;
            appendNumber(value, record.*(f.value), f.column, units_);
            appendPadded(out, value, width);
        }
        std::string counts;
        appendShortest(counts, record.innerSubintervals);
        appendPadded(out, counts, 6);
        counts.clear();
        appendShortest(counts, record.outerSubintervals);
        appendPadded(out, counts, 6);
        out += '\n';
    }
}

void RowWriter::appendCsvRow(std::string& out, const PointOutcome& point) const {
    // Every field is a number, true or false, or limits joined by ";": none
    // holds a comma, a quote or a line end, so none needs quoting.
    for (std::size_t k = 0; k < columns_.size(); ++k) {
        if (k > 0) out += ',';
        appendValue(out, columns_[k], point);
    }
    if (!limits_.empty()) {
        std::string violated;
        out += withinLimits(limits_, point, units_, &violated) ? ",true," : ",false,";
        out += violated;
    }
    out += "\r\n";
}

void RowWriter::appendJsonRow(std::string& out, const PointOutcome& point, std::uint64_t index) const {
    // The comma goes before each row but the first, because a row cannot tell whether another
    // follows. The caller must number the first row 0, or the array opens with a comma.
    if (index > 0) out += ",\n";
    out += '{';
    bool first = true;
    // Expects a name already quoted and escaped, as jsonKeys_ and the literals below are. The flag
    // first is cleared only when a key is written, so a skipped column leaves no stray comma.
    auto key = [&](std::string_view quotedName) {
        if (!first) out += ',';
        first = false;
        out += quotedName;
        out += ':';
    };
    for (std::size_t k = 0; k < columns_.size(); ++k) {
        if (trace_ && columns_[k] == Column::passes) continue;  // the passes themselves follow
        key(jsonKeys_[k]);
        // The key is already written, so a column for which appendValue adds nothing needs null to
        // keep the JSON valid.
        const std::size_t before = out.size();
        appendValue(out, columns_[k], point);
        if (out.size() == before) out += "null";
    }
    if (!limits_.empty()) {
        std::string violated;
        const bool within = withinLimits(limits_, point, units_, &violated);
        key("\"withinLimits\"");
        out += within ? "true" : "false";
        key("\"violated\"");
        out += jsonString(violated);
    }
    if (trace_) {
        key("\"passes\"");
        appendJsonTrace(out, point);
    }
    out += '}';
}

void RowWriter::appendJsonTrace(std::string& out, const PointOutcome& point) const {
    out += '[';
    int pass = 0;
    // A faulted point keeps the passes member, as an empty array.
    if (!point.faulted) {
        for (const PassRecord& record : point.results.passRecords()) {
            // Here pass still counts the records already written, 0 at the first; the increment
            // below makes it the number shown, from 1.
            if (pass > 0) out += ',';
            out += "{\"pass\":";
            appendShortest(out, ++pass);
            for (const PassField& f : kPassFields) {
                out += ",\"";
                out += f.key;  // a plain identifier
                out += "\":";
                appendNumber(out, record.*(f.value), f.column, units_);
            }
            out += ",\"innerSubintervals\":";
            appendShortest(out, record.innerSubintervals);
            out += ",\"outerSubintervals\":";
            appendShortest(out, record.outerSubintervals);
            out += '}';
        }
    }
    out += ']';
}

}  // namespace drill::study
