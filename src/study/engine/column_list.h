// A list of columns as an option names them: symbols separated by commas,
// each once (--columns, --per, --y).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "point_model.h"
#include "row_columns.h"

namespace drill::study {

// The columns `list` names, in its order.  `whyNot` says what is wrong with
// a name, in a sentence about it ("'Temp' is not an input"; given the name
// and its column, or nothing for a name that is no column), or gives "" for
// one that may be named; a name it refuses, or one named twice, is a
// UsageError that begins with `option`.
using WhyNotNamed = std::function<std::string(std::string_view name, std::optional<Column>)>;
std::vector<Column> columnList(std::string_view option, std::string_view list, const WhyNotNamed& whyNot);

// The same for the columns of the rows, where a name may be a fixed
// column's symbol or an added column's name (one `sources` offer): `whyNot`
// is asked about the fixed ones, and about a name that is neither (with no
// column).
std::vector<RowColumn> rowColumnList(std::string_view option, std::string_view list, const ColumnSources& sources,
                                     const WhyNotNamed& whyNot);

}  // namespace drill::study
