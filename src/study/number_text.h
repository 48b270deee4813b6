// Numbers of a study's rows as text: the shortest decimal text that reads
// back as the same value, so that a script can recover every bit.  A stored
// value is shortest as a single-precision number; a value converted to SI
// units is a double and shortest as one.
#pragma once

#include <charconv>
#include <string>

#include "study/columns.h"

namespace drill::study {

template <class Number>
void appendShortest(std::string& out, Number value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, end);
}

// A stored value of column `c` in the chosen units: the float itself in the
// program's own units, the float times the SI factor as a double in SI.
inline void appendNumber(std::string& out, Real stored, Column c, Units units) {
    if (units == Units::SI) {
        appendShortest(out, static_cast<double>(stored.value()) * info(c).siFactor);
    } else {
        appendShortest(out, stored.value());
    }
}

}  // namespace drill::study
