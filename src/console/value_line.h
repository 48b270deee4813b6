// A value line of the iteration line or the report: numbers printed through
// one number template, one field after another.
#pragma once

#include <initializer_list>
#include <span>

#include "console.h"
#include "number_format.h"

namespace drill {

// Every value formatted with the same template, each field written as one
// console item (so a field that would run past column 80 starts a new
// line), the fields back to back, then a line end.
void printValueLine(Console& console, const NumberTemplate& tmpl, std::span<const Real> values);
void printValueLine(Console& console, const NumberTemplate& tmpl, std::initializer_list<Real> values);

}  // namespace drill
