// A study's chart as text for a terminal, in UTF-8: the panels drawn with
// braille characters at the terminal's width, each line's points marked
// with a shape of its own, so that it reads without colour.
#pragma once

#include <string>

#include "study/chart_model.h"

namespace drill::study {

struct TextSize {
    int columns;
    int lines;
};

// The size of the terminal standard output is, or 80 × 24 when it is none.
TextSize textSizeOfStandardOutput();

// The tick room a text chart of this size has.
TickRoom textTickRoom(TextSize size, std::size_t panels);

std::string renderText(const Chart& chart, TextSize size);

}  // namespace drill::study
