// A value as a machine can be set to it: a whole multiple of the machine's
// step (--round NAME=STEP), formed exactly in decimal from the value as the
// rows write it, and stored as that multiple would be if typed, so that the
// rounded value reads back from the rows and types in as itself.
#pragma once

#include <optional>
#include <string_view>

#include "number_grammar.h"
#include "point_model.h"

namespace drill::study {

// One input to round, by a step in the study's units.
struct Rounding {
    Column input;
    DecimalNumber step;  // above 0
};

// "S=0.0001" in `units`' terms; throws UsageError naming --round.
Rounding parseRounding(std::string_view text);

// The multiples of the step next to the value of input `c`: the one at or
// below it, and the one above it unless the value is on a step (nothing
// where a multiple cannot be formed or stored: a value so far beyond the
// step that the float holds no multiple but itself).
struct StepNeighbours {
    std::optional<Real> below;
    std::optional<Real> above;
    bool onStep = false;
    bool belowNearer = true;  // the multiple below is at least as near as the one above
};
StepNeighbours stepNeighbours(Real value, Column c, Units units, const DecimalNumber& step);

}  // namespace drill::study
