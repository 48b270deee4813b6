// What the renderers write alike: a title broken at its commas, texts
// wrapped into lines of a width (columns on a terminal, pixels in SVG), and
// the marks and notes the terminal's charts and maps share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "encoding.h"
#include "messages.h"

namespace drill::study {

// A title's pieces where a long one may break: after each comma that a
// space follows, the comma kept and the space dropped.  "Dc = 20 mm,
// p = 50" gives "Dc = 20 mm," and "p = 50".
inline std::vector<std::string> commaParts(std::string_view text) {
    std::vector<std::string> parts;
    while (!text.empty()) {
        const std::size_t comma = text.find(", ");
        parts.emplace_back(text.substr(0, comma == std::string_view::npos ? text.size() : comma + 1));
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 2);
    }
    return parts;
}

// The parts in lines at most `width` wide as `measure(text)` measures them,
// `sep` between two parts on a line; a part wider than a line has a line
// of its own.
template <class Width, class Measure>
std::vector<std::string> wrapped(const std::vector<std::string>& parts, std::string_view sep, Width width,
                                 Measure measure) {
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& part : parts) {
        if (!line.empty() && measure(line) + measure(sep) + measure(part) > width) {
            lines.push_back(line);
            line.clear();
        }
        if (!line.empty()) line += sep;
        line += part;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The columns a UTF-8 text takes on a terminal: every character the charts
// write is one column wide.
inline int widthOf(std::string_view text) { return static_cast<int>(utf8Characters(text)); }

// A terminal narrower than this gets a chart this wide all the same: less
// would leave no room to plot.
inline constexpr int kLeastColumns = 40;

// The marks of the terminal's charts and maps: a point whose calculation
// faulted, one with a warning (in place of its line's marker or its
// cell's shade), the best point.
inline constexpr const char* kFaultMark = "×";
inline constexpr const char* kWarnedMark = "!";
inline constexpr const char* kBestMark = "✱";

// What a point with a warning is, in every legend.
inline constexpr const char* kWarnedNote = N_("has a warning: no physical answer");

}  // namespace drill::study
