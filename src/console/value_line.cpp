/*
 * Prints numbers through one template, ending the line even when there are none; the list overload
 * passes its values on as a span.
 */
#include "value_line.h"

namespace drill {

void printValueLine(Console& console, const NumberTemplate& tmpl, std::span<const Real> values) {
    for (const Real value : values) console.writeItem(formatNumber(tmpl, value));
    console.lineBreak();
}

void printValueLine(Console& console, const NumberTemplate& tmpl, std::initializer_list<Real> values) {
    printValueLine(console, tmpl, std::span<const Real>(values.begin(), values.size()));
}

}  // namespace drill
