// The spindle's power curve chart as text for a terminal: the power and
// the torque over the speed, the spindle's line of dots, the study's points
// and the best ones marked.
#pragma once

#include <string>

#include "power_curve.h"
#include "terminal_size.h"

namespace drill::study {

std::string renderTextPowerCurve(const PowerCurve& chart, TerminalSize size);

}  // namespace drill::study
