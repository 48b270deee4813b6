// The figures of a result as a chart's label gives them: to the model's
// accuracy, not to the seven digits a float holds.  The rows keep every
// digit; a label is read by a planner at a glance, and 887.24133 °C says
// no more than 887 °C does, since the heat balance is rough to some degrees.
//
// Each kind of quantity has its step, in the program's own units and in SI:
//   temperatures (Temp, dTemp)                    1 °C
//   forces (YT)                                   0.1 kG,      1 N
//   torques (M)                                   0.1 kG·cm,   0.01 N·m
//   stresses (Mscaled, sigma)                     0.1 kG/cm²,  0.01 MPa
//   heat flows (QZ, QZstr, QZsoz, HeatNet)        1 cal/s,     1 W
//   the coolant flow (Qsoz)                       0.1 cm³/s,   0.01 l/min
//   the loss coefficient (lossCoef)               0.001 kG·cm·s, 0.0001 N·m·s
//   the friction coefficient (mu)                 0.001
//   the shop-floor quantities: vc 0.1 m/min, vf 1 mm/min, Pc 0.01 kW,
//   MRR 0.1 cm³/min
// The SI steps are the own ones converted and rounded to a power of ten.
// A value so small that its step would leave it fewer than two significant
// digits keeps two (a heat-clamped 0.035 °C is not written as 0).  The
// pass count and the inputs are written as the rows write them.
#pragma once

#include <optional>
#include <string>

#include "point_model.h"

namespace drill::study {

// The decimals a label writes column `c` with in `units`; none for a column
// written as the rows write it (inputs, the pass count).
std::optional<int> labelDecimals(Column c, Units units);

// `value` rounded to `decimals` places, or more where that leaves it fewer
// than two significant digits: "887", "57.2", "0.035".  Empty for a value
// that no fixed decimals can write exactly (beyond 2^53 in units of its
// last place, or not finite), which the caller writes as the rows do.
std::string roundedText(double value, int decimals);

// "Temp = 887 °C": the result of a point to its kind's accuracy, or as the
// rows write it (resultFigure) where the rule gives none.
std::string accurateFigure(Column c, const PointOutcome& point, Units units);

}  // namespace drill::study
