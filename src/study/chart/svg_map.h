// A study's map as an SVG document: the result as colour cells with a
// colour scale beside them, the limits' boundaries dashed and labelled, the
// region within every limit outlined, the rest faded, the nodes with
// warnings hatched, faults grey, and the best point ringed.
#pragma once

#include <string>

#include "chart.h"
#include "map.h"

namespace drill::study {

// The tick room the SVG map has: intervals across, up and on the colour scale.
TickRoom svgMapTickRoom();

std::string renderSvgMap(const MapChart& map);

}  // namespace drill::study
