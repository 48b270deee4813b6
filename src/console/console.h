// The text console: every byte the program writes and every key it reads
// passes through one Console.
//
// Output is a sequence of items (a field of a value line, a line of fixed
// text, the input marker, one echoed character, a piece of the error
// report).  The console counts columns in characters, not bytes, on an
// 80-column line:
//   * an item that would run past column 80 starts on a new line;
//   * after a character in the last column (79) the console itself breaks
//     the line, so a line that fills all 80 columns is followed by an empty
//     line when its own line end comes.
// A line break is "\n".
#pragma once

#include <string_view>

#include "console/byte_sink.h"
#include "console/keys.h"
#include "console/text_encoding.h"

namespace drill {

class Console {
public:
    static constexpr int kWidth = 80;

    Console(KeySource& keys, ByteSink& out, Charset charset = Charset::Cp866)
        : keys_(keys), out_(out), charset_(charset) {}

    // One item, with the 80-column rule.
    void writeItem(std::string_view utf8);
    // A line of fixed text: one item, then a line end.
    void writeLine(std::string_view utf8);
    void lineBreak();
    // Erases the character before the cursor: back, blank, back.
    void eraseBack();

    int column() const { return column_; }
    Charset charset() const { return charset_; }

    // The next key; everything written so far is shown first.
    Key readKey();
    void beginInputLine() { keys_.beginLine(); }
    void endInputLine() { keys_.endLine(); }
    void flush() { out_.flush(); }

private:
    KeySource& keys_;
    ByteSink& out_;
    Charset charset_;
    int column_ = 0;
};

}  // namespace drill
