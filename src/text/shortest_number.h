// A number as the shortest decimal text that reads back as the same value:
// a float as a float, a double as a double, so that a script can recover
// every bit of what the program holds.
#pragma once

#include <charconv>
#include <string>

namespace drill {

template <class Number>
void appendShortest(std::string& out, Number value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, end);
}

}  // namespace drill
