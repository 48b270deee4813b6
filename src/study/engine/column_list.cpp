#include "column_list.h"

#include <algorithm>

#include "quote.h"
#include "usage_error.h"

namespace drill::study {

std::vector<Column> columnList(std::string_view option, std::string_view list,
                               const std::function<std::string(std::optional<Column>)>& whyNot) {
    std::vector<Column> columns;
    for (;;) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        const std::optional<Column> c = columnNamed(name);
        const std::string why = whyNot(c);
        if (!why.empty()) throw UsageError(std::string(option) + ": " + quoteArgument(name) + " " + why);
        if (std::find(columns.begin(), columns.end(), *c) != columns.end()) {
            throw UsageError(std::string(option) + ": " + quoteArgument(name) + " is named twice");
        }
        columns.push_back(*c);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return columns;
}

}  // namespace drill::study
