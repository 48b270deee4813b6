/*
 * Gathers a study's points onto a spindle's curve, then scales and draws them together. Points
 * accumulate in the chart through report; finish appends the best ones and only then makes the
 * scales, since these must span samples and points alike.
 */
#include "power_curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "svg_power_curve.h"
#include "text_power_curve.h"

namespace drill::study {

void scalePowerCurve(PowerCurve& chart, int intervals) {
    double speedLo = std::numeric_limits<double>::infinity();
    double speedHi = -std::numeric_limits<double>::infinity();
    double powerHi = 0;
    double torqueHi = 0;
    auto widen = [&](double speed, double power, double torque) {
        speedLo = std::min(speedLo, speed);
        speedHi = std::max(speedHi, speed);
        // A NaN power, from a point that holds no Pc value, is kept out of the scale; its speed
        // and torque still count.
        if (std::isfinite(power)) powerHi = std::max(powerHi, power);
        if (std::isfinite(torque)) torqueHi = std::max(torqueHi, torque);
    };
    for (const SpindleSample& s : chart.spindle) widen(s.speed, s.power, s.torque);
    for (const CurvePoint& p : chart.points) widen(p.speed, p.power, p.torque);
    // With neither samples nor points the infinities are still crossed, so the speed scale is made
    // from 0 to 0.
    if (!(speedLo <= speedHi)) speedLo = speedHi = 0;
    // Power and torque from 0: how much of the spindle a point takes is
    // read against the whole of it.
    chart.speeds = roundScale(speedLo, speedHi, intervals);
    chart.powers = roundScale(0, powerHi, intervals);
    chart.torques = roundScale(0, torqueHi, intervals);
}

PowerCurveReporter::PowerCurveReporter(PowerCurve chart, Units units, Output& out, Form form, TerminalSize size)
    : chart_(std::move(chart)), units_(units), out_(out), form_(form), size_(size) {}

CurvePoint PowerCurveReporter::curvePointOf(const PointOutcome& point) const {
    const std::optional<Real> power = heldValue(Column::Pc, point);
    const double torque =
        static_cast<double>(valueOf(Column::M, point).value()) * unitsPerStoredUnit(Column::M, units_);
    return {static_cast<double>(point.inputs.initial.Np.value()),
            power ? static_cast<double>(power->value()) : std::numeric_limits<double>::quiet_NaN(),
            torque};
}

bool PowerCurveReporter::report(const Chunk& chunk) {
    for (const PointOutcome& point : chunk.points) {
        // Faulted points do not count towards the cap; once it is reached, later points are
        // dropped but true is still returned.
        if (chart_.points.size() >= kMostCurvePoints) break;
        if (!point.faulted) chart_.points.push_back(curvePointOf(point));
    }
    return true;
}

bool PowerCurveReporter::finish(const StudyOutcome& outcome) {
    // Added regardless of the cap, so a best point beyond the first 20000 still reaches the chart;
    // one kept earlier is there twice, the later copy flagged.
    for (const PointOutcome& best : outcome.bestPoints()) {
        if (best.faulted) continue;
        CurvePoint p = curvePointOf(best);
        p.best = true;
        chart_.points.push_back(p);
    }
    scalePowerCurve(chart_, form_ == Form::Svg ? kSvgCurveIntervals : kTextCurveIntervals);
    return out_.write(form_ == Form::Svg ? renderSvgPowerCurve(chart_) : renderTextPowerCurve(chart_, size_));
}

}  // namespace drill::study
