// What the columns of the rows mean, for a reader of them: each fixed
// column's quantity, the columns a study derives at run time (named by a
// pattern, "NAME.worst"), and the words of the best column.
#pragma once

#include <span>
#include <string_view>

#include "point_model.h"

namespace drill::study {

std::string_view meaningOf(Column c);

struct DerivedColumn {
    std::string_view pattern;  // "NAME.p95"; NAME a symbol of `of`
    // What NAME may be: a "quantity", a "result", a "carried" column's name
    // in the input file's header; "" for a column of that name alone.
    std::string_view of;
    std::string_view unit;  // "%", "" for a pure number, "NAME" for NAME's own unit
    std::string_view meaning;
    std::string_view needs;  // the options that give the column
};
std::span<const DerivedColumn> derivedColumns();

struct BestWord {
    std::string_view word;  // "found"; a group without a best point: "none within the limits: REASON"
    std::string_view meaning;
};
std::span<const BestWord> bestWords();

}  // namespace drill::study
