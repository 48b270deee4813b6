#include "console/line_editor.h"

namespace drill {

namespace {

constexpr std::string_view kInputMarker = "? ";

// Holds the terminal in its line-reading mode for as long as a line is
// typed, and gives it back however the reading ends.
class InputLineSession {
public:
    explicit InputLineSession(Console& console) : console_(console) { console_.beginInputLine(); }
    ~InputLineSession() { console_.endInputLine(); }
    InputLineSession(const InputLineSession&) = delete;
    InputLineSession& operator=(const InputLineSession&) = delete;

private:
    Console& console_;
};

// Reads keys until Enter or the end of input, editing `line` with echo.
void typeLine(Console& console, InputLine& line) {
    for (;;) {
        const Key key = console.readKey();
        switch (key.kind) {
        case Key::Kind::Character:
            if (line.append(key.ch)) console.writeItem(std::string_view(&key.ch, 1));
            break;
        case Key::Kind::Backspace:
        case Key::Kind::LeftArrow:
            if (line.removeLast()) console.eraseBack();
            break;
        case Key::Kind::Escape:
            while (line.removeLast()) console.eraseBack();
            break;
        case Key::Kind::Enter:
        case Key::Kind::EndOfInput: return;
        case Key::Kind::Ignored: break;
        }
    }
}

}  // namespace

void readInputLine(Console& console, InputLine& line) {
    line.clear();
    console.writeItem(kInputMarker);
    {
        InputLineSession session(console);
        typeLine(console, line);
    }
    console.lineBreak();
}

}  // namespace drill
