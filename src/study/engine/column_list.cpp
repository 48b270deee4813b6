/*
 * Splits an option's comma-separated list and turns its names into columns, throwing a UsageError
 * at the first name refused or repeated. Both list functions pass a callback to forEachName, which
 * runs it before checking for a repeat, so a name that is both refused and repeated gets the
 * callback's message.
 */
#include "column_list.h"

#include <algorithm>

#include "messages.h"
#include "quote.h"
#include "usage_error.h"

namespace drill::study {

namespace {

// Each name of the list in turn, refused when named twice.
void forEachName(std::string_view option, std::string_view list, const std::function<void(std::string_view)>& take) {
    std::vector<std::string_view> seen;
    for (;;) {
        // An empty list, or the end of "a,", still yields one empty name, which the callback has
        // to judge.
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        take(name);
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
            throw UsageError(formatted(tr("{0}: {1} is named twice"), {option, quoteArgument(name)}));
        }
        seen.push_back(name);
        // Must come before remove_prefix: npos + 1 wraps to 0, which would remove nothing and loop
        // forever.
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
}

void refuse(std::string_view option, const std::string& why) {
    if (!why.empty()) throw UsageError(std::string(option) + ": " + why);
}

}  // namespace

std::vector<Column> columnList(std::string_view option, std::string_view list, const WhyNotNamed& whyNot) {
    std::vector<Column> columns;
    forEachName(option, list, [&](std::string_view name) {
        const std::optional<Column> c = columnNamed(name);
        refuse(option, whyNot(name, c));
        // Relies on whyNot giving a reason whenever c is empty, since only the throw in refuse
        // keeps an empty optional from being dereferenced.
        columns.push_back(*c);
    });
    return columns;
}

std::vector<RowColumn> rowColumnList(std::string_view option, std::string_view list, const ColumnSources& sources,
                                     const WhyNotNamed& whyNot) {
    std::vector<RowColumn> columns;
    forEachName(option, list, [&](std::string_view name) {
        // Fixed columns are looked up first, so a symbol hides an added column of the same name.
        if (const std::optional<Column> c = columnNamed(name)) {
            refuse(option, whyNot(name, c));
            columns.push_back(RowColumn{c});
        } else if (const std::optional<RowColumn> added = addedColumnNamed(sources, name)) {
            columns.push_back(*added);
        } else {
            refuse(option, whyNot(name, std::nullopt));
        }
    });
    return columns;
}

}  // namespace drill::study
