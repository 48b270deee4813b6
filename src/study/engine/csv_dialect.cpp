/*
 * Finds the character that separates a header's fields, and turns a decimal comma into a point
 * where the comma is not that separator.
 */
#include "csv_dialect.h"

#include <algorithm>
#include <string>
#include <vector>

#include "messages.h"

namespace drill::study {

std::string separatorName(char c) { return c == '\t' ? std::string(tr("a tab")) : std::string("'") + c + "'"; }

std::optional<char> separatorOf(std::string_view header, std::string& why) {
    std::vector<char> found;
    bool quoted = false;
    for (const char c : header) {
        if (c == '"') quoted = !quoted;  // a doubled quote toggles twice
        if (quoted || kSeparators.find(c) == std::string_view::npos) continue;
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    }
    // A header with no separator outside quotes, such as a single name, counts as comma-separated.
    if (found.empty()) return ',';
    if (found.size() == 1) return found.front();
    // Sorted into the order of kSeparators, so the message reads the same whatever order the
    // header has them in.
    std::sort(found.begin(), found.end(), [](char a, char b) { return kSeparators.find(a) < kSeparators.find(b); });
    std::vector<std::string> names;
    names.reserve(found.size());
    for (const char c : found) names.push_back(separatorName(c));
    why = formatted(tr("the header line holds {0} between its names: which one separates the fields cannot be "
                       "decided (quote a name that holds one)"),
                    {listedWithAnd(names)});
    // The one path that sets `why`; the other returns leave it untouched.
    return std::nullopt;
}

std::string withDecimalPoint(std::string_view text, char separator) {
    std::string out(text);
    // With ';' as separator, "1,5" becomes "1.5", while "1,234.5" (it has a point) and "1,234,567"
    // (two commas) come back unchanged.
    if (separator == ',' || text.find('.') != std::string_view::npos) return out;
    const std::size_t comma = out.find(',');
    if (comma == std::string::npos || out.find(',', comma + 1) != std::string::npos) return out;
    out[comma] = '.';
    return out;
}

}  // namespace drill::study
