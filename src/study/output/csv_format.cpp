#include "csv_format.h"

#include "unit_record.h"

namespace drill::study {

std::string CsvFormat::header() const {
    // Rows in SI units say so on a comment line before the header; rows in
    // the program's own units are as they always were.
    std::string out = units() == Units::SI ? unitRecordLine(Units::SI) + "\r\n" : "";
    for (std::size_t k = 0; k < columns().size(); ++k) {
        if (k > 0) out += ',';
        out += symbol(columns()[k]);
    }
    out += "\r\n";
    return out;
}

void CsvFormat::format(std::string& out, const Row& row, std::uint64_t number) const {
    (void)number;
    // Every field is a number, true or false, names or limits joined by
    // ";", or a note of words: none holds a comma, a quote or a line end, so
    // none needs quoting.
    const LimitFacts facts = limitFactsOf(row);
    const std::size_t start = out.size();
    for (std::size_t k = 0; k < columns().size(); ++k) {
        if (k > 0) out += ',';
        appendValue(out, columns()[k], row, facts);
    }
    // A record of one empty field is an empty line, which readers of CSV
    // skip: its field is written quoted.
    if (out.size() == start) out += "\"\"";
    out += "\r\n";
}

}  // namespace drill::study
