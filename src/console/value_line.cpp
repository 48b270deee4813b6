#include "value_line.h"

namespace drill {

void printValueLine(Console& console, const NumberTemplate& tmpl, std::span<const Real> values) {
    char field[kMaxFieldLength];
    for (const Real value : values) console.writeItem(formatNumberInto(tmpl, value, field));
    console.lineBreak();
}

void printValueLine(Console& console, const NumberTemplate& tmpl, std::initializer_list<Real> values) {
    printValueLine(console, tmpl, std::span<const Real>(values.begin(), values.size()));
}

}  // namespace drill
