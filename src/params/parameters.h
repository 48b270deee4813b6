// The parameter table: fixed constants of the force and heat models and the
// quantities derived from the drilling data, rebuilt at the start of every
// calculation.
#pragma once

#include "model/state.h"

namespace drill {

// Fills PI, the parameter table (all but Tstr, entry 23) and the start value
// of mu from the initial data.  Entries written:
//   P(1)  angular speed of the drill, rad/s
//   P(6), P(7)  speed coefficient and constant term of the loss coefficient
//   P(16) start value of mu          P(17) heat-conduction coefficient
//   P(22) J per cal                  P(26) heat capacity of the chips
//   P(27) density of the workpiece   P(28) divisor of the chip heat
//   P(29) Tsoz, coolant temperature rise
//   P(31) density of the coolant     P(32) heat capacity of the coolant
//   P(51)…P(56) inner edge block, P(61)…P(66) outer edge block:
//   rStart, rEnd (cm), phiEdge, frictionAngle (rad), edgeMomentCoef,
//   shearAngle (rad).  P(62) is the drill radius.
void setUpParameters(CalcState& state);

}  // namespace drill
