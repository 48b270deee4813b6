// The whole of a file the program wrote, as bytes ("" when it cannot be
// read).
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace drill::testing {

inline std::string fileContents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace drill::testing
