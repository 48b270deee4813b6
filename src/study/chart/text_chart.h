// A study's chart as text for a terminal, in UTF-8: the panels drawn with
// braille characters at the terminal's width, each line's points marked
// with a shape of its own, so that it reads without colour.
#pragma once

#include <string>

#include "chart.h"
#include "terminal_size.h"

namespace drill::study {

// The tick room a text chart for a terminal of this size has.
TickRoom textTickRoom(TerminalSize size, std::size_t panels);

std::string renderText(const Chart& chart, TerminalSize size);

}  // namespace drill::study
