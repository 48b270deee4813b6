#include "derived_names.h"

#include "point_model.h"

namespace drill::study {

namespace {

// NAME.worst of a quantity.
bool isWorstName(std::string_view name) {
    constexpr std::string_view suffix = ".worst";
    if (!name.ends_with(suffix)) return false;
    const std::optional<Column> c = columnNamed(name.substr(0, name.size() - suffix.size()));
    return c && isQuantity(*c);
}

}  // namespace

bool isDerivedColumnName(std::string_view name) { return name == "margin" || isWorstName(name); }

std::string_view whatDerivesColumn(std::string_view name) {
    if (name == "margin") return "is the margin over the tolerance box; give --tolerance and a --limit";
    if (isWorstName(name)) return "is a worst value over the tolerance box; give --tolerance and a --limit on it";
    return "";
}

}  // namespace drill::study
