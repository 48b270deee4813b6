// Numbers of a study's rows as text: the shortest decimal text that reads
// back as the same value, so that a script can recover every bit.  A stored
// value is shortest as a single-precision number; a value converted to SI
// units is a double and shortest as one.
#pragma once

#include <charconv>
#include <string>

namespace drill::study {

template <class Number>
void appendShortest(std::string& out, Number value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, end);
}

}  // namespace drill::study
