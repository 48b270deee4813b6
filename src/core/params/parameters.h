// The parameter set-up that begins every calculation.
#pragma once

#include "drillcalc/model_calculation.h"
#include "params/parameter_table.h"

namespace drill {

// The table for a calculation on `initial` with the chip temperature
// `Tstr`: PI, the constants of the force and heat models, the angular speed
// and the two edge blocks from the drilling data, and Tstr itself at P(23).
// Entries written:
//   P(1)  angular speed of the drill, rad/s
//   P(6), P(7)  speed coefficient and constant term of the loss coefficient
//   P(16) start value of mu          P(17) heat-conduction coefficient
//   P(22) J per cal                  P(23) Tstr, the chip temperature
//   P(26) heat capacity of the chips P(27) density of the workpiece
//   P(28) divisor of the chip heat   P(29) Tsoz, coolant temperature rise
//   P(31) density of the coolant     P(32) heat capacity of the coolant
//   P(51)…P(56) inner edge block, P(61)…P(66) outer edge block:
//   rStart, rEnd (cm), phiEdge, frictionAngle (rad), edgeMomentCoef,
//   shearAngle (rad).  P(62) is the drill radius.
// The others stay 0.  No formula here divides by an input: the set-up
// cannot fault for finite inputs.
ParameterTable setUpParameters(const InitialData& initial, Real Tstr);

}  // namespace drill
