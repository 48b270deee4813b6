#include "shortest_number.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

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
// (Emscripten 3.1.6): the same texts from the C library's correctly rounded
// printf, the shortest digits found by reading each length back.

namespace {

template <class Number>
Number readBack(const char* text);
template <>
float readBack<float>(const char* text) {
    return std::strtof(text, nullptr);
}
template <>
double readBack<double>(const char* text) {
    return std::strtod(text, nullptr);
}

template <class Number>
void appendShortestDigits(std::string& out, Number value, int maxDigits) {
    if (std::isnan(value)) {
        out += std::signbit(value) ? "-nan" : "nan";
        return;
    }
    if (std::signbit(value)) out += '-';
    const double magnitude = std::fabs(static_cast<double>(value));
    if (std::isinf(magnitude)) {
        out += "inf";
        return;
    }
    if (magnitude == 0) {
        out += '0';
        return;
    }
    char sci[40];
    int digits = 1;
    for (; digits < maxDigits; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, magnitude);
        if (readBack<Number>(sci) == static_cast<Number>(magnitude)) break;
    }
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, magnitude);
    std::string d;  // the significant digits
    const char* p = sci;
    for (; *p != 'e'; ++p)
        if (*p != '.') d += *p;
    const int exponent = std::atoi(p + 1);
    const int n = static_cast<int>(d.size());

    std::string scientific = d.substr(0, 1);
    if (n > 1) scientific += "." + d.substr(1);
    char e[8];
    std::snprintf(e, sizeof e, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    scientific += e;

    std::string fixed;
    if (exponent >= n - 1) {
        fixed = d + std::string(static_cast<std::size_t>(exponent - n + 1), '0');
    } else if (exponent >= 0) {
        fixed = d.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                d.substr(static_cast<std::size_t>(exponent + 1));
    } else {
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + d;
    }
    out += fixed.size() <= scientific.size() ? fixed : scientific;
}

}  // namespace

void appendShortest(std::string& out, float value) { appendShortestDigits(out, value, 9); }
void appendShortest(std::string& out, double value) { appendShortestDigits(out, value, 17); }

int scientificSixteenDigits(char* text, int size, double value) {
    return std::snprintf(text, static_cast<std::size_t>(size), "%.15e", value);
}

#endif

}  // namespace drill
