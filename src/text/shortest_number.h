// A number as the shortest decimal text that reads back as the same value:
// a float as a float, a double as a double, so that a script can recover
// every bit of what the program holds.
#pragma once

#include <charconv>
#include <concepts>
#include <string>

namespace drill {

template <std::integral Number>
void appendShortest(std::string& out, Number value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, end);
}

// As std::to_chars writes them: the shortest digits, in fixed or scientific
// form, whichever is shorter (fixed when both are as long).
void appendShortest(std::string& out, float value);
void appendShortest(std::string& out, double value);

// d.ddddddddddddddde±xx: 16 significant digits, correctly rounded.
int scientificSixteenDigits(char* text, int size, double value);

}  // namespace drill
