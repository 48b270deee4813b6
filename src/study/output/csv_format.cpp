#include "csv_format.h"

namespace drill::study {

namespace {

// A field as RFC 4180 writes it: quoted, its quotes doubled, when it holds
// a comma, a quote or a line end; as it is otherwise.
void appendField(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

std::string CsvFormat::header() const {
    std::string out;
    for (std::size_t k = 0; k < columns().size(); ++k) {
        if (k > 0) out += ',';
        appendField(out, columns().symbolAt(k));
    }
    out += "\r\n";
    return out;
}

void CsvFormat::format(std::string& out, const Row& row, std::uint64_t number) const {
    (void)number;
    // Every field of a fixed column is a number, true or false, names or
    // limits joined by ";", or a note of words: none holds a comma, a quote
    // or a line end, so none needs quoting.  An added column's text may
    // (one carried from an input file).
    const RowFacts facts = factsOf(row);
    const std::size_t start = out.size();
    std::string text;
    for (std::size_t k = 0; k < columns().size(); ++k) {
        if (k > 0) out += ',';
        if (columns().fixedAt(k)) {
            appendValue(out, k, row, facts);
            continue;
        }
        text.clear();
        appendValue(text, k, row, facts);
        appendField(out, text);
    }
    // A record of one empty field is an empty line, which readers of CSV
    // skip: its field is written quoted.
    if (out.size() == start) out += "\"\"";
    out += "\r\n";
}

}  // namespace drill::study
