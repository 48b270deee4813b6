// A tornado chart (tornado.h) as an SVG document: each panel a bar a row,
// left of the zero line for a negative elasticity and right for a positive
// one, the figure on the other side of the line.
#pragma once

#include <string>

#include "tornado.h"

namespace drill::study {

// The intervals a tornado's scale has at most on the page.
inline constexpr int kSvgTornadoIntervals = 8;

std::string renderSvgTornado(const Tornado& tornado);

}  // namespace drill::study
