// How far the inputs a best point rests on may stray on the shop floor
// (--tolerance NAME=±VALUE or NAME=±P%), and the box of points they span:
// a point is robust when its centre and every corner of its box keep the
// limits without a warning.  The corners are exact calculations; a point
// inside the box may still be worse than every corner, since the model is
// not monotone in every input.
#pragma once

#include <string_view>
#include <vector>

#include "point_model.h"

namespace drill::study {

struct Tolerance {
    Column input;
    Ext amount;            // in the input's stored units, or a percentage of its value
    bool percent = false;  // amount is P of NAME=±P%
};

// "Tstr=±20", "p=+-10%" in `units`' terms; throws UsageError naming
// --tolerance.
Tolerance parseTolerance(std::string_view text, Units units);

// The 2^k corners of the point's box, each input at its value minus, then
// plus, its tolerance, stored as an input is stored; the first toleranced
// input changes slowest.  A corner whose value cannot be stored (beyond a
// float) is left out and `unstorable` set: such a box cannot be shown sound.
std::vector<CalculationInputs> cornersOf(const CalculationInputs& centre, const std::vector<Tolerance>& tolerances,
                                         bool& unstorable);

}  // namespace drill::study
