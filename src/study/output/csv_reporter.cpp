#include "csv_reporter.h"

namespace drill::study {

std::string CsvReporter::header() const {
    std::string out;
    for (std::size_t k = 0; k < columns().size(); ++k) {
        if (k > 0) out += ',';
        out += symbol(columns()[k]);
    }
    if (hasLimits()) out += ",withinLimits,violated";
    out += "\r\n";
    return out;
}

void CsvReporter::formatRow(std::string& out, const PointOutcome& point, std::uint64_t row) const {
    (void)row;
    // Every field is a number, true or false, or limits joined by ";": none
    // holds a comma, a quote or a line end, so none needs quoting.
    for (std::size_t k = 0; k < columns().size(); ++k) {
        if (k > 0) out += ',';
        appendValue(out, columns()[k], point);
    }
    if (hasLimits()) {
        std::string violated;
        out += within(point, violated) ? ",true," : ",false,";
        out += violated;
    }
    out += "\r\n";
}

}  // namespace drill::study
