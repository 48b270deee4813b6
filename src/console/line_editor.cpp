#include "line_editor.h"

namespace drill {

namespace {

constexpr std::string_view kInputMarker = "? ";

// The line again, on a fresh line, with the marker: after a stop and a
// continue the screen shows what the shell wrote meanwhile.  Each character
// is an item of its own, as when it was typed, so the line breaks where it
// broke then.
void showLineAgain(Console& console, const InputLine& line) {
    console.lineBreak();
    console.writeItem(kInputMarker);
    for (const char c : line.text()) console.writeItem(std::string_view(&c, 1));
}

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
        case Key::Kind::Resumed:
            // A pipe or a file keeps the bytes the keys gave.
            if (console.atTerminal()) showLineAgain(console, line);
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
    typeLine(console, line);
    console.lineBreak();
}

}  // namespace drill
