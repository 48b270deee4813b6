// The numeric input line: every value the engineer gives the calculator is
// typed on one of these lines.
//
// The program writes the input marker "? ", the engineer types a line with
// echo and a few editing keys and presses Enter, and the program then takes
// the values it needs from that line, one after another:
//
//     InputLine line;
//     readInputLine(console, line);
//     data.Np = nextInputValue(line);   // the store may fault (1E39)
//     data.Dc = nextInputValue(line);
//
// Nothing typed is ever refused: a missing, empty or unreadable value reads
// as 0, and values beyond those the step takes are dropped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/real_arith.h"

namespace drill {

// The typed line and the read position of nextInputValue.
class InputLine {
public:
    static constexpr std::size_t kCapacity = 255;

    // Appends a printable ASCII character (32…126) if the line has room;
    // false (and nothing changes) otherwise.
    bool append(char c);
    // Removes the last character; false on an empty line.
    bool removeLast();
    // Empties the line and moves the read position back to its start.
    void clear();
    // Replaces the line by `text` as typed (tests, fuzzers): characters
    // beyond the capacity are dropped.
    void assign(std::string_view text);

    std::string_view text() const { return text_; }
    std::size_t size() const { return text_.size(); }
    bool empty() const { return text_.empty(); }

    std::size_t readPosition() const { return readPos_; }
    void setReadPosition(std::size_t pos) { readPos_ = pos < text_.size() ? pos : text_.size(); }

private:
    std::string text_;
    std::size_t readPos_ = 0;
};

// Writes `prompt` and the input marker, then reads one line into `line` with
// echo until Enter or the end of input, and writes a line break.  The line
// starts empty, with its read position at the start.
//
// Keys: a printable character is appended and echoed while the line holds
// fewer than 255; Backspace and the left arrow erase the last character
// (back, blank, back); Esc erases the whole line that way; every other key
// is ignored.  After the end of input every line reads as an empty one.
void readInputLine(Console& console, InputLine& line, std::string_view prompt = {});

// The result of reading one number from a text.
struct ParsedNumber {
    Ext value;            // 0 unless `valid`
    std::size_t end = 0;  // where reading stopped
    bool valid = false;
};

// Reads one number from `text` at `pos`: a decimal number (sign, digits,
// point, fraction digits, exponent with E or D) or, after "&", a 16-bit
// whole number in hexadecimal (&H), octal (&O, &Q, or & and a digit) or
// binary (&B).  An invalid field reads as 0 but still consumes what was
// read of it.
ParsedNumber parseNumber(std::string_view text, std::size_t pos);

// The next value of the line: blanks, one number, blanks, and at most one
// comma with the blanks after it.  0 where the line has no readable number.
Ext nextInputValue(InputLine& line);

}  // namespace drill
