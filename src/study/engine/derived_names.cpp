/*
 * Recognises derived column names, either by an exact match or by cutting off a suffix and looking
 * up the rest as a known column. The same tests serve the yes-or-no answer and the message that
 * tells which options produce the column, so a new derived name has to be added to both. Nothing
 * is kept between calls.
 */
#include "derived_names.h"

#include "box_margin.h"
#include "hole_columns.h"
#include "messages.h"
#include "point_model.h"
#include "quote.h"
#include "spread_columns.h"

namespace drill::study {

namespace {

// NAME.worst of a quantity.
bool isWorstName(std::string_view name) {
    // The suffix alone is not enough: what stands before it must name a column that is a quantity.
    if (!name.ends_with(kWorstSuffix)) return false;
    const std::optional<Column> c = columnNamed(name.substr(0, name.size() - kWorstSuffix.size()));
    return c && isQuantity(*c);
}

// NAME.p5, NAME.p50 or NAME.p95 of a result.
bool isPercentileName(std::string_view name) {
    for (const std::string_view suffix : kPercentileSuffixes) {
        if (!name.ends_with(suffix)) continue;
        const std::optional<Column> c = columnNamed(name.substr(0, name.size() - suffix.size()));
        // The first suffix that fits decides, and the column before it must be of kind Result.
        return c && kindOf(*c) == ColumnKind::Result;
    }
    return false;
}

}  // namespace

bool isHoleColumnName(std::string_view name) {
    return name == kTimeName || name == kCoolantName || name == kTimeTotalName || name == kCoolantTotalName;
}

bool isDerivedColumnName(std::string_view name) {
    return name == kMarginName || isWorstName(name) || name == kBreakShareName || isPercentileName(name) ||
           isHoleColumnName(name);
}

std::string whatDerivesColumn(std::string_view name) {
    const std::string quoted = quoteArgument(name);
    if (name == kMarginName) {
        return formatted(tr("{0} is the margin over the tolerance box; give {1} and a {2}"),
                         {quoted, "--tolerance", "--limit"});
    }
    if (isWorstName(name)) {
        return formatted(tr("{0} is a worst value over the tolerance box; give {1} and a {2} on it"),
                         {quoted, "--tolerance", "--limit"});
    }
    if (name == kBreakShareName || isPercentileName(name)) {
        return formatted(tr("{0} is of the spread over samples of the tolerance box; give {1} and {2}"),
                         {quoted, "--tolerance", "--samples"});
    }
    // Tested before isHoleColumnName, which accepts the totals too and would leave --holes out of
    // the message.
    if (name == kTimeTotalName || name == kCoolantTotalName) {
        return formatted(tr("{0} is a figure of all the holes; give {1} and {2}"), {quoted, "--depth", "--holes"});
    }
    if (isHoleColumnName(name)) return formatted(tr("{0} is a figure of the hole; give {1}"), {quoted, "--depth"});
    return "";
}

}  // namespace drill::study
