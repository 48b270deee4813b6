// The coolant supply: the flow that the supply pressure drives through the
// coolant channel.
#pragma once

#include "model/state.h"

namespace drill {

// Sets jetTerm and Qsoz (cm³/s) from the pressure p and the coolant density
// P(31).  A negative pressure is an invalid operation (error 5): the jet
// speed would be the root of a negative number.
void computeCoolantFlow(CalcState& state);

}  // namespace drill
