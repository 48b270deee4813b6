// The parameter table: the fixed constants of the force and heat models and
// the quantities derived from the drilling data, entries 0…80, set up anew
// at the start of every calculation (setUpParameters) and read by number.
#pragma once

#include <array>

#include "drillcalc/arithmetic.h"

namespace drill {

// Entries of the table that the formulas read, by name; the table keeps its
// numbering.
namespace entry {
inline constexpr int omega = 1;                 // angular speed of the drill, rad/s
inline constexpr int lossSpeedCoef = 6;         // loss coefficient per rad/s of speed
inline constexpr int lossBase = 7;              // loss coefficient at standstill
inline constexpr int muStart = 16;              // friction coefficient a calculation starts with
inline constexpr int heatConduction = 17;       // conduction coefficient of the work, cal/(cm·s·degree)
inline constexpr int joulesPerCalorie = 22;     // heat equivalent of work, J/cal
inline constexpr int Tstr = 23;                 // chip temperature setting, degrees
inline constexpr int chipHeatCapacity = 26;     // heat capacity of the chips, cal/(kg·degree)
inline constexpr int chipDensity = 27;          // density of the work material, kg/cm³
inline constexpr int chipHeatDivisor = 28;      // empirical divisor of the chip heat
inline constexpr int Tsoz = 29;                 // temperature rise of the coolant, degrees
inline constexpr int coolantDensity = 31;       // kg/cm³
inline constexpr int coolantHeatCapacity = 32;  // cal/(kg·degree)

// The two edge blocks: six entries each, P(base + 1) … P(base + 6) with the
// fields below.  The inner edge runs from the axis to the drill point, the
// outer edge from the point to the periphery.
inline constexpr int innerEdge = 50;
inline constexpr int outerEdge = 60;
}  // namespace entry

namespace field {
inline constexpr int rStart = 1;          // radius where the edge starts, cm
inline constexpr int rEnd = 2;            // radius where it ends, cm
inline constexpr int phiEdge = 3;         // approach angle of the edge, rad
inline constexpr int frictionAngle = 4;   // friction angle on the edge, rad
inline constexpr int edgeMomentCoef = 5;  // share of the edge layer's force added to its moment
inline constexpr int shearAngle = 6;      // shear angle of the chip, rad
}  // namespace field

namespace entry {
inline constexpr int innerApproach = innerEdge + field::phiEdge;  // P(53), rad
inline constexpr int outerApproach = outerEdge + field::phiEdge;  // P(63), rad
inline constexpr int drillRadius = outerEdge + field::rEnd;       // P(62): the outer edge ends at the periphery, cm
}  // namespace entry

struct ParameterTable {
    Real PI;  // 3.14159 as a Real: the calculation's π
    std::array<Real, 81> P{};
};

}  // namespace drill
