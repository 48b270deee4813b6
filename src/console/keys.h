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
        // Not a key: the wait for one was broken off because the program was
        // stopped (Ctrl-Z) and has been continued; meanwhile the shell has
        // written on the screen, so the line being typed is shown again.
        Resumed,
        Ignored,  // any other key
    };
    Kind kind = Kind::Ignored;
    char ch = 0;

    static Key character(char c) { return Key{Kind::Character, c}; }
    static Key of(Kind k) { return Key{k, 0}; }
};

// Delivers the user's keys.
class KeySource {
public:
    virtual ~KeySource() = default;
    virtual Key nextKey() = 0;
    // Whether input for the next key is already at hand, so that reading it
    // will not wait for the user.
    virtual bool ready() const { return false; }
};

}  // namespace drill
