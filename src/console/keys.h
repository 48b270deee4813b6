// Keys of the numeric input line, and where they come from.
#pragma once

namespace drill {

struct Key {
    enum class Kind {
        Character,   // a printable ASCII character, in `ch`
        Backspace,   // code 8, the terminal's erase character
        LeftArrow,   // erases like Backspace
        Escape,      // erases the whole line
        Enter,       // ends the line
        EndOfInput,  // nothing more will come: ends the line like Enter
        Ignored,     // any other key
    };
    Kind kind = Kind::Ignored;
    char ch = 0;

    static Key character(char c) { return Key{Kind::Character, c}; }
    static Key of(Kind k) { return Key{k, 0}; }
};

// Delivers the user's keys.  `beginLine` and `endLine` bracket the reading
// of one input line, so that a terminal is in raw mode only while the user
// types.
class KeySource {
public:
    virtual ~KeySource() = default;
    virtual Key nextKey() = 0;
    // Whether input for the next key is already at hand, so that reading it
    // will not wait for the user.
    virtual bool ready() const { return false; }
    virtual void beginLine() {}
    virtual void endLine() {}
};

}  // namespace drill
