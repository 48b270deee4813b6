// The rows of the study command's CSV output, read back for the tests: a
// header and rows of fields (the study writes no quoted fields but those of
// names it is given, which the tests do not use).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "drillcalc/arithmetic.h"

namespace drill::testing {

// The parts of `text` between separators (an empty one after a final separator).
inline std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    if (!text.empty() && text.back() == separator) parts.emplace_back();
    return parts;
}

// CSV output: the comment lines before the header ("# units: si" in SI
// units), a header and rows of fields.
struct Csv {
    std::vector<std::string> comments;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;

    explicit Csv(const std::string& text) {
        std::vector<std::string> lines = split(text, '\n');
        if (!lines.empty() && lines.back().empty()) lines.pop_back();
        for (auto& line : lines) {
            EXPECT_TRUE(!line.empty() && line.back() == '\r') << "CSV lines end in CR LF";
            if (!line.empty() && line.back() == '\r') line.pop_back();
        }
        std::size_t first = 0;
        while (first < lines.size() && lines[first].rfind('#', 0) == 0) comments.push_back(lines[first++]);
        header = split(lines.at(first), ',');
        for (std::size_t i = first + 1; i < lines.size(); ++i) rows.push_back(split(lines[i], ','));
    }
    std::string at(std::size_t row, const std::string& column) const {
        for (std::size_t k = 0; k < header.size(); ++k) {
            if (header[k] == column) return rows.at(row).at(k);
        }
        ADD_FAILURE() << "no column " << column;
        return "";
    }
    // A stored value, recovered bit for bit from its shortest text.
    Real real(std::size_t row, const std::string& column) const {
        return Real::fromFloat(std::strtof(at(row, column).c_str(), nullptr));
    }
};

}  // namespace drill::testing
