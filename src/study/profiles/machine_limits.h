// A machine profile's figures as the limits of a study, each named for
// what it is of the machine (machine.speed, machine.power, machine.torque,
// machine.thrust, machine.feed-rate, machine.pressure, machine.flow): a
// point breaks it as it breaks a --limit, and `violated` lists it by name.
//
// Each is compared in the unit the study holds its quantity in, as a
// --limit is:
//   machine.speed      LOW <= Np <= HIGH, rev/min
//   machine.power      Pc <= the spindle's power at the point's Np times
//                      the efficiency, both rounded to floats in kW
//   machine.torque     M <= that power over the angular speed 2π·Np/60, in
//                      N·m turned into kG·cm (÷ 0.0980665), rounded to a
//                      float
//   machine.thrust     YT <= thrust, as --limit YT<=THRUST (N: ÷ 9.80665 kG)
//   machine.feed-rate  vf <= the feed rate, mm/min
//   machine.pressure   p <= the pump's pressure, as --limit p<=PRESSURE
//                      (bar: ÷ 0.980665 kG/cm²)
//   machine.flow       Qsoz <= the pump's flow, as --limit Qsoz<=FLOW
//                      (l/min: ÷ 0.06 cm³/s)
#pragma once

#include <vector>

#include "machine_profile.h"
#include "point_limits.h"

namespace drill::study {

std::vector<Limit> machineLimits(const MachineProfile& machine, Units units);

// The prefix of the names.
inline constexpr std::string_view kMachineLimitPrefix = "machine.";

}  // namespace drill::study
