/*
 * Merges an even grid of speeds with the spindle's knees, sorts them, and evaluates power and
 * torque at each, so the drawn curve keeps its corners.
 */
#include "power_curve_plan.h"

#include <algorithm>

#include "messages.h"
#include "si_factors.h"

namespace drill::study {

namespace {

constexpr int kSamples = 200;

}  // namespace

PowerCurve spindleChart(const MachineProfile& machine, Units units) {
    const SpindlePower& spindle = *machine.spindle;
    std::vector<double> knees;
    if (spindle.curve.empty()) {
        knees.push_back(spindle.baseSpeed);
    } else {
        for (const SpindleCurvePoint& p : spindle.curve) knees.push_back(p.speed);
    }
    const double lowest = machine.lowest ? machine.lowest->value : 0;
    // With no upper limit and no curve, a base speed of 3000 gives a range up to 6000, so the
    // falling part past the knee shows too.
    const double highest =
        machine.highest ? machine.highest->value : (spindle.curve.empty() ? 2 * spindle.baseSpeed : knees.back());
    std::vector<double> speeds;
    for (int k = 0; k <= kSamples; ++k) speeds.push_back(lowest + (highest - lowest) * k / kSamples);
    for (const double knee : knees) {
        // Knees outside the range are dropped, and the ends are already in the grid. One on an
        // inner grid speed appears twice: 3000 in 0 to 6000 is also step 100.
        if (knee > lowest && knee < highest) speeds.push_back(knee);
    }
    std::sort(speeds.begin(), speeds.end());
    PowerCurve chart;
    chart.title = machine.name.empty() ? std::string(tr("spindle")) : machine.name;
    chart.speedTitle = "Np, " + readableUnit(Column::Np, units);
    chart.powerTitle = "Pc, " + readableUnit(Column::Pc, units);
    chart.torqueTitle = "M, " + readableUnit(Column::M, units);
    // Only the torque is rescaled; speed and power are the same numbers in either system.
    const double torqueFactor = units == Units::SI ? 1 : 1 / kNewtonMetrePerKgfCm;
    for (const double speed : speeds) {
        // At a speed of 0 the spindle has no power, but the torque of its
        // lowest speeds.
        chart.spindle.push_back(
            {speed, availablePower(spindle, speed), availableTorque(spindle, speed) * torqueFactor});
    }
    return chart;
}

}  // namespace drill::study
