#include "shortest_number.h"

#include <charconv>
#include <cstdio>
#include <string>

#include "shortest_digits.h"

namespace drill {

#if defined(__cpp_lib_to_chars)

void appendShortest(std::string& out, float value) {
    char text[32];
    out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

void appendShortest(std::string& out, double value) {
    char text[32];
    out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

int scientificSixteenDigits(char* text, int size, double value) {
    return static_cast<int>(std::to_chars(text, text + size, value, std::chars_format::scientific, 15).ptr - text);
}

#else

// A standard library without the floating-point conversions of <charconv>
// (Emscripten 3.1.6): the same texts found in whole numbers and with the C
// library's printf.

void appendShortest(std::string& out, float value) { appendShortestWithoutCharconv(out, value); }
void appendShortest(std::string& out, double value) { appendShortestWithoutCharconv(out, value); }

int scientificSixteenDigits(char* text, int size, double value) {
    return std::snprintf(text, static_cast<std::size_t>(size), "%.15e", value);
}

#endif

}  // namespace drill
