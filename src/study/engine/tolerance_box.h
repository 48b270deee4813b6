// How far the inputs a best point rests on may stray on the shop floor
// (--tolerance NAME=±VALUE or NAME=±P%), and the box of points they span:
// a point is robust when its centre and every corner of its box keep the
// limits without a warning.  The corners are exact calculations; a point
// inside the box may still be worse than every corner, since the model is
// not monotone in every input.  How values spread inside the box, for the
// samples drawn from it (--samples), follows the tolerance: evenly over it,
// or, written NAME=±VALUE:normal, as a normal distribution whose three
// standard deviations are the tolerance.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "point_model.h"

namespace drill::study {

// How the samples of a box spread over an input's tolerance.
enum class Spread : std::uint8_t {
    Uniform,  // evenly over the whole tolerance (the default)
    Normal,   // normally, the tolerance three standard deviations (":normal")
};

struct Tolerance {
    Column input;
    Ext amount;            // in the input's stored units, or a percentage of its value
    bool percent = false;  // amount is P of NAME=±P%
    Spread spread = Spread::Uniform;
};

// "Tstr=±20", "p=+-10%", "S=±3%:normal" in `units`' terms; throws
// UsageError naming --tolerance.
Tolerance parseTolerance(std::string_view text, Units units);

// How far the input whose value is `value` strays either way: the absolute
// amount, or the percentage of the value's size.
Ext toleranceOf(const Tolerance& t, Ext value);

// The 2^k corners of the point's box, each input at its value minus, then
// plus, its tolerance, stored as an input is stored; the first toleranced
// input changes slowest.  A corner whose value cannot be stored (beyond a
// float) is left out and `unstorable` set: such a box cannot be shown sound.
std::vector<CalculationInputs> cornersOf(const CalculationInputs& centre, const std::vector<Tolerance>& tolerances,
                                         bool& unstorable);

}  // namespace drill::study
