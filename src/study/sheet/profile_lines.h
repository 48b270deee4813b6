// The sheet's lines of what the shop floor's profiles and the hole add:
// the drill's figures as its profile gives them, the machine's, the power
// the machine has at the point's speed beside the power the point takes,
// and the time and coolant of a hole.  Each in the current language, in
// the units the profiles and the hole are written in.
#pragma once

#include <vector>

#include "drill_profile.h"
#include "hole_columns.h"
#include "machine_profile.h"
#include "point_model.h"
#include "sheet_facts.h"

namespace drill::study {

// The inputs the drill fixes (as its profile writes them, a bare number
// with the unit it is in) and the tolerances it is made to.
std::vector<SheetEntry> drillLines(const DrillProfile& drill, Units units);

// The machine's figures by the names of the limits they give
// (machine.speed, machine.power, ...).
std::vector<SheetEntry> machineLines(const MachineProfile& machine);

// The power and torque the machine's spindle has at the point's speed.
std::vector<SheetEntry> availableLines(const MachineProfile& machine, const PointOutcome& point, Units units);

// The time and coolant of one hole, and of all of them.
std::vector<SheetEntry> holeLines(const Hole& hole, const PointOutcome& point);

}  // namespace drill::study
