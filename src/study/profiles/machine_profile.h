// A machine as a study sees it: the spindle's speed range and the power it
// delivers over it, the feed axis's largest force and feed rate, and the
// coolant pump's pressure and flow.  Every figure is optional: a profile
// gives what the planner knows of the machine, and only what it gives
// limits a study.
#pragma once

#include <optional>
#include <string>

#include "spindle_power.h"

namespace drill::study {

// A figure as the profile writes it and as a study compares it: `text` is
// the number with its unit ("80 bar", "1500N"; a bare number gets the unit
// bare numbers are in), and `value` the figure in that unit of the file
// (rev/min, kW, N, mm/min, bar, l/min).
struct MachineFigure {
    double value = 0;
    std::string text;
};

struct MachineProfile {
    std::string name;                     // "" when the file gives none
    std::optional<MachineFigure> lowest;  // the spindle's speed range, rev/min
    std::optional<MachineFigure> highest;
    std::optional<SpindlePower> spindle;    // with a power or a curve
    std::optional<MachineFigure> thrust;    // N, the feed drive's largest force
    std::optional<MachineFigure> feedRate;  // mm/min
    std::optional<MachineFigure> pressure;  // bar, the pump's
    std::optional<MachineFigure> flow;      // l/min, the pump's
};

}  // namespace drill::study
