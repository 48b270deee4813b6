// Machine and drill profiles read from their TOML files.
//
// A machine file (figures with their units, as a study's value texts
// carry them, or bare numbers in the units shown):
//   name = "BTA 1"
//   [spindle]
//   speed = "50:3000"     # rev/min, the lowest and highest speed
//   power = 11            # kW from the base speed up
//   base-speed = 1000     # rev/min; below it the torque is constant
//   curve = [[50, 0.55], [1000, 11], [3000, 11]]  # rev/min, kW: or this
//   efficiency = 0.85     # of the drive train, in (0, 1]; 1 if not given
//   [axis]
//   thrust = 1500         # N (or kG)
//   feed-rate = 2000      # mm/min
//   [coolant]
//   pressure = 80         # bar (or kG/cm2, kgf/cm2, MPa, psi)
//   flow = 60             # l/min (or cm3/s)
//
// A drill file:
//   name = "BTA 20"
//   diameter = 20         # mm (or cm, in)
//   outer-angle = 18      # degrees
//   inner-angle = 20      # degrees
//   offset = 5            # mm (or cm, in)
//   rake = 0              # degrees
//   [tolerance]
//   diameter = "±0.02"    # as --tolerance gives it: ±VALUE or ±P%
//
// A file that cannot be used is refused with a UsageError that names the
// file, the line and the key (and the column where there is one): a key
// the profile does not know or given twice, a value of the wrong kind or
// unit, an impossible one (a negative power, an efficiency outside (0, 1],
// a speed range upside down, a curve whose speeds do not increase), or a
// file that is not TOML.
#pragma once

#include <string>

#include "byte_reader.h"
#include "drill_profile.h"
#include "machine_profile.h"

namespace drill::study {

// `name` is the file as messages name it (quoted already).
MachineProfile readMachineProfile(const std::string& name, ByteReader& bytes);
DrillProfile readDrillProfile(const std::string& name, ByteReader& bytes);

// The same from the file's text, for a profile held elsewhere than in a
// file (a page's, a program's).  With an empty `name` a refusal of `contents` begins
// at its place ("3:1: spindle.power: ..."), there being no file to name.
MachineProfile machineProfileFromText(const std::string& name, const std::string& contents);
DrillProfile drillProfileFromText(const std::string& name, const std::string& contents);

// The name a profile's text gives itself, where it is TOML with a text
// `name` even though the profile is refused for something else (""
// otherwise): what a keeper of profiles calls the one it refuses.
std::string profileNameIn(const std::string& contents);

}  // namespace drill::study
