// The spindle's power curve chart as an SVG document: a panel of the power
// and one of the torque over the speed, the spindle's line and the study's
// points, the best ones marked.
#pragma once

#include <string>

#include "power_curve.h"

namespace drill::study {

std::string renderSvgPowerCurve(const PowerCurve& chart);

}  // namespace drill::study
