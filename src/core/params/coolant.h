// The coolant supply: the flow that the supply pressure drives through the
// coolant channel.
#pragma once

#include "params/parameter_table.h"

namespace drill {

struct CoolantSupply {
    Real jetTerm;  // (jet speed in cm/s / 1000)²
    Real Qsoz;     // coolant flow, cm³/s
};

// The flow at the supply pressure `p` (kG/cm²) and the coolant density
// P(31).  A negative pressure is an invalid operation (error 5): the jet
// speed would be the root of a negative number.
CoolantSupply computeCoolantFlow(Real p, const ParameterTable& table);

}  // namespace drill
