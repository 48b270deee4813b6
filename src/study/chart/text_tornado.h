// A tornado chart (tornado.h) as text for a terminal: each panel a bar a
// line drawn in block characters from the zero line, the figure on the
// other side of it, and an axis of round ticks under the bars.
#pragma once

#include <string>

#include "terminal_size.h"
#include "tornado.h"

namespace drill::study {

inline constexpr int kTextTornadoIntervals = 8;

std::string renderTextTornado(const Tornado& tornado, TerminalSize size);

}  // namespace drill::study
