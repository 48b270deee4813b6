// The material and contact laws of the force model.
#pragma once

#include "drillcalc/arithmetic.h"

namespace drill {

// Strength of the work material, kG/cm², at the temperature `Temp` and the
// feed `S`: sigma.  With no feed (S = 0) there is no chip and the strength
// is 0, but the law is evaluated first all the same, so Temp ≤ 0 faults even
// then (division by zero at 0, invalid root below 0).
Real evaluateStrength(Real Temp, Real S);

// Friction coefficient between chip and tool as a function of the cutting
// speed at the drill periphery, from the diameter `Dc` (mm) and the angular
// speed `omega` (rad/s): mu.  Above 10 m/s the contact is taken as fully
// lubricated and mu is 0.04.
Real evaluateFriction(Real Dc, Real omega);

}  // namespace drill
