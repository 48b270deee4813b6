// A study's chart as an SVG document, written directly: one file that a
// browser or a converter shows alike.  Lines differ in colour, dash and
// marker shape, so that the chart reads in black and white too.
#pragma once

#include <string>

#include "chart.h"

namespace drill::study {

// The tick room the SVG layout has: the intervals across and up a panel.
TickRoom svgTickRoom();

std::string renderSvg(const Chart& chart);

// The colour of line `line` ("#1f77b4"), as the SVG writes it: a test seam,
// for the tests that find each line in the rendered picture.
const char* svgLineColour(std::size_t line);

}  // namespace drill::study
