// The power and torque a spindle delivers at the tool over its speeds.
//
// A spindle's motor is rated two ways, and a profile gives either:
//   a rating  the full power P from the base speed nb up, and below it
//             constant torque, so the power falls in proportion to the
//             speed: P·n/nb;
//   a curve   (speed, power) points, speeds increasing: the power between
//             two points on the straight line joining them; below the
//             first point constant torque (the power in proportion to the
//             speed, as under a base speed), above the last the last power.
// Either is the motor's power; the drive train loses some of it, so what
// reaches the tool is that times the efficiency.  The torque at the tool is
// that power over the angular speed, 2π·n/60.
#pragma once

#include <vector>

namespace drill::study {

struct SpindleCurvePoint {
    double speed;  // rev/min
    double power;  // kW
};

struct SpindlePower {
    // The curve, when the profile gives one; otherwise the rating.
    std::vector<SpindleCurvePoint> curve;
    double power = 0;       // kW, from the base speed up
    double baseSpeed = 0;   // rev/min
    double efficiency = 1;  // of the drive train, in (0, 1]
};

// kW at the tool at `speed` rev/min (0 at a speed of 0 or below).
double availablePower(const SpindlePower& spindle, double speed);

// N·m at the tool at `speed` rev/min: the power over the angular speed;
// at a speed of 0 or below, the constant torque of the lowest speeds.
double availableTorque(const SpindlePower& spindle, double speed);

}  // namespace drill::study
