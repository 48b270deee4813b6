// The typed line of the numeric input line: at most 255 printable ASCII
// characters, edited only at its end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace drill {

class InputLine {
public:
    static constexpr std::size_t kCapacity = 255;

    // Appends a printable ASCII character (32…126) if the line has room;
    // false (and nothing changes) otherwise.
    bool append(char c) {
        if (c < 32 || c > 126 || text_.size() >= kCapacity) return false;
        text_.push_back(c);
        return true;
    }
    // Removes the last character; false on an empty line.
    bool removeLast() {
        if (text_.empty()) return false;
        text_.pop_back();
        return true;
    }
    void clear() { text_.clear(); }

    std::string_view text() const { return text_; }

private:
    std::string text_;
};

}  // namespace drill
