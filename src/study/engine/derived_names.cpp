#include "derived_names.h"

#include "box_margin.h"
#include "hole_columns.h"
#include "point_model.h"
#include "spread_columns.h"

namespace drill::study {

namespace {

// NAME.worst of a quantity.
bool isWorstName(std::string_view name) {
    if (!name.ends_with(kWorstSuffix)) return false;
    const std::optional<Column> c = columnNamed(name.substr(0, name.size() - kWorstSuffix.size()));
    return c && isQuantity(*c);
}

// NAME.p5, NAME.p50 or NAME.p95 of a result.
bool isPercentileName(std::string_view name) {
    for (const std::string_view suffix : kPercentileSuffixes) {
        if (!name.ends_with(suffix)) continue;
        const std::optional<Column> c = columnNamed(name.substr(0, name.size() - suffix.size()));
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

std::string_view whatDerivesColumn(std::string_view name) {
    if (name == kMarginName) return "is the margin over the tolerance box; give --tolerance and a --limit";
    if (isWorstName(name)) return "is a worst value over the tolerance box; give --tolerance and a --limit on it";
    if (name == kBreakShareName || isPercentileName(name))
        return "is of the spread over samples of the tolerance box; give --tolerance and --samples";
    if (name == kTimeTotalName || name == kCoolantTotalName)
        return "is a figure of all the holes; give --depth and --holes";
    if (isHoleColumnName(name)) return "is a figure of the hole; give --depth";
    return "";
}

}  // namespace drill::study
