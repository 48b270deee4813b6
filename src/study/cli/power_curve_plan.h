// The spindle's chart of a machine profile (--power-curve): the power and
// torque the spindle has at the tool, sampled over its speeds for the
// chart to draw.
#pragma once

#include "machine_profile.h"
#include "point_model.h"
#include "power_curve.h"

namespace drill::study {

// The chart without its points: the spindle sampled from its lowest speed
// (or 0) to its highest (or past the last knee: the curve's last point,
// twice the base speed), at every knee exactly, the torque in the unit of
// M in `units`.  The machine has a spindle.
PowerCurve spindleChart(const MachineProfile& machine, Units units);

}  // namespace drill::study
