// A study's map as text for a terminal, in UTF-8: a shaded block for each
// node (as many as the width and height allow, evenly chosen), the region
// within every limit drawn solid and the rest half, each limit's boundary
// drawn over the cells on the side that breaks it with the limit's number,
// and a legend of the shades.
#pragma once

#include <string>

#include "chart.h"
#include "map.h"
#include "terminal_size.h"

namespace drill::study {

// The tick room a text map has: its colour scale's intervals are its shades.
TickRoom textMapTickRoom();

std::string renderTextMap(const MapChart& map, TerminalSize size);

}  // namespace drill::study
