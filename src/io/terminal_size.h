// The size of a terminal or console window, in characters: what a text
// chart is laid out for.
#pragma once

namespace drill {

struct TerminalSize {
    int columns;
    int lines;
};

}  // namespace drill
