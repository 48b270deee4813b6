// One input step of the dialogue or the menu: an input line whose values
// are stored, in order, into the quantities that step sets.
#pragma once

#include <initializer_list>

#include "console.h"
#include "drillcalc/arithmetic.h"

namespace drill {

// Reads one input line (empty prompt text, so the line begins with the
// input marker) and stores its next values into `targets`, one each.  The
// whole step runs at `location`: a value too large for a Real faults there.
void readInputStep(Console& console, int location, std::initializer_list<Real*> targets);

}  // namespace drill
