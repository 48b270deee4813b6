// The material and contact laws of the force model.
#pragma once

#include "model/state.h"

namespace drill {

// Strength of the work material, kG/cm², at the temperature Temp: sets
// strengthExponent and sigma.  With no feed (S = 0) there is no chip and the
// strength is 0, but the law is evaluated first all the same, so Temp ≤ 0
// faults even then (division by zero at 0, invalid root below 0).
void evaluateStrength(CalcState& state);

// Friction coefficient as a function of the cutting speed at the drill
// periphery: sets vCut, vCutMag and mu.  Above 10 m/s the contact is taken
// as fully lubricated and mu is 0.04.
void evaluateFriction(CalcState& state);

}  // namespace drill
