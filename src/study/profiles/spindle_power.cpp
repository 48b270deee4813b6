#include "spindle_power.h"

#include <numbers>

namespace drill::study {

namespace {

// The motor's power at `speed`, before the drive train's losses.
double motorPower(const SpindlePower& spindle, double speed) {
    if (speed <= 0) return 0;
    if (spindle.curve.empty()) {
        if (speed >= spindle.baseSpeed) return spindle.power;
        return spindle.power * speed / spindle.baseSpeed;
    }
    const SpindleCurvePoint& first = spindle.curve.front();
    if (speed <= first.speed) return first.power * speed / first.speed;
    for (std::size_t k = 1; k < spindle.curve.size(); ++k) {
        const SpindleCurvePoint& a = spindle.curve[k - 1];
        const SpindleCurvePoint& b = spindle.curve[k];
        if (speed <= b.speed) return a.power + (b.power - a.power) * (speed - a.speed) / (b.speed - a.speed);
    }
    return spindle.curve.back().power;
}

// kW at n rev/min as N·m: P·1000 / (2π·n/60).
constexpr double kNewtonMetresPerKilowattAtOneRevPerMinute = 60'000 / (2 * std::numbers::pi);

}  // namespace

double availablePower(const SpindlePower& spindle, double speed) {
    return motorPower(spindle, speed) * spindle.efficiency;
}

double availableTorque(const SpindlePower& spindle, double speed) {
    if (speed <= 0) {
        // The torque of the constant-torque speeds, the same at any of them.
        const double low = spindle.curve.empty() ? spindle.baseSpeed : spindle.curve.front().speed;
        return availablePower(spindle, low) * kNewtonMetresPerKilowattAtOneRevPerMinute / low;
    }
    return availablePower(spindle, speed) * kNewtonMetresPerKilowattAtOneRevPerMinute / speed;
}

}  // namespace drill::study
