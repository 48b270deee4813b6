// The figures a chart writes, each the text the rows give that value
// ("S = 0.013 cm/rev", "Temp = 889.3 °C") and its axis titles.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "point_model.h"

namespace drill::study {

// The unit after a figure: " mm", "°", nothing for a pure number.
std::string unitAfter(Column c, Units units);
// "S, cm/rev".
std::string axisTitle(Column c, Units units);
// "S = 0.013", as the rows write the value.
std::string figure(Column c, Real stored, Units units);
// "S = 0.013 cm/rev".
std::string figureWithUnit(Column c, Real stored, Units units);
// "Temp = 889.3 °C", as the rows write the result.
std::string resultFigure(Column c, const PointOutcome& point, Units units);

// The parts separated by ", ".
std::string joined(const std::vector<std::string>& parts);
// "Np, p".
std::string symbolsOf(std::span<const Column> columns);
// "best point for each Np, p": what the marks of the groups' best points are.
std::string bestPerText(std::span<const Column> per);

// What the one best point's label begins with: "best: ", or, for a best
// point at the end of its range that meets no limit there, words that say
// the limit lies beyond what the chart shows.
std::string_view bestLabelStart(bool atRangeEnd);

}  // namespace drill::study
