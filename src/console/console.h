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
//
// What is written collects in the console until the program is about to
// wait for a key that is not at hand yet, and is handed to the byte sink in
// one piece then (and at the end): a whole report leaves in one write.  A
// sink that fails (IoError) fails the call that flushed; what was collected
// is dropped, not offered again.
//
// On a terminal (Screen::Terminal) the console also keeps what the screen
// shows in step with what it has written: erasing the character before the
// line break it wrote after column 79 moves the cursor up to that character.
// A pipe or a file (Screen::Stream) gets the plain back, blank, back.  The
// line editor and the error report ask atTerminal() too: only a terminal is
// shown the line again after a stop, and gets a line end after the report.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "byte_sink.h"
#include "console_text.h"
#include "encoding.h"
#include "keys.h"

namespace drill {

// Where the console's output goes.
enum class Screen {
    Stream,    // a pipe or a file: a byte stream, read back as text
    Terminal,  // a terminal, which understands cursor movements
};

class Console {
public:
    static constexpr int kWidth = 80;

    Console(KeySource& keys, ByteSink& out, Encoding encoding = Charset::Cp866, Screen screen = Screen::Stream)
        : keys_(keys), out_(out), encoding_(std::move(encoding)), screen_(screen) {}

    bool atTerminal() const { return screen_ == Screen::Terminal; }

    // One item of any text, with the 80-column rule.
    void writeItem(std::string_view utf8);
    // One item of fixed text, already encoded.
    void writeItem(const ConsoleText& text);
    // A line of fixed text: one item, then a line end.
    void writeLine(const ConsoleText& text);
    void lineBreak();
    // Erases the character before the cursor: back, blank, back.  At the
    // start of a row of a terminal that character is the last one of the row
    // above: the cursor goes up to it and erases it there.
    void eraseBack();

    // The next key.  Everything written so far is shown first, unless the
    // key is already at hand (typed ahead, or the rest of a piped line).
    Key readKey();
    // Hands everything written so far to the byte sink, and has it pass it on.
    void flush();

private:
    // Output beyond this is handed on without waiting for a key, so that a
    // session whose input never runs dry neither holds its output back nor
    // grows without bound.
    static constexpr std::size_t kFlushThreshold = 1 << 16;

    // Writes `bytes`, `columns` characters wide, at the current column.
    void put(std::string_view bytes, std::size_t columns);
    // `text` in an encoding that is not built in.
    std::string_view encoded(const ConsoleText& text);

    KeySource& keys_;
    ByteSink& out_;
    std::string pending_;  // written, not yet handed to the sink
    Encoding encoding_;
    Screen screen_;
    // The fixed texts in an encoding that is not built in, each encoded the
    // first time it is written and kept: a report written again and again
    // then costs a copy per text, as in the built-in character sets.  (The
    // console cannot encode them all up front: the texts belong to the
    // program, and a list of them here would have to be kept in step by
    // hand.)  The key is the text's UTF-8 literal, which a ConsoleText made
    // at compile time points to and which lasts as long as the program, so a
    // text written through a temporary ConsoleText still finds its bytes.
    std::unordered_map<const char*, std::string> encodedTexts_;
    int column_ = 0;
};

}  // namespace drill
