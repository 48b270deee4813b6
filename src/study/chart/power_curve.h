// The chart of a machine's spindle: the power and the torque it has at the
// tool over its speeds, with the study's points on it (each point's Pc and
// M at its Np) and the best points marked, so that a planner sees how far
// each point stands from what the spindle can give at its own speed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "output.h"
#include "reporter.h"
#include "scale.h"
#include "terminal_size.h"

namespace drill::study {

// The spindle at one speed: the power (kW) and the torque (in the study's
// unit of M) it has at the tool.
struct SpindleSample {
    double speed;
    double power;
    double torque;
};

// A point of the study on the chart: its speed, Pc and M (in the study's
// unit), and whether it is a best point.
struct CurvePoint {
    double speed;
    double power;
    double torque;
    bool best = false;
};

struct PowerCurve {
    std::string title;        // the machine's name, or "spindle"
    std::string speedTitle;   // "Np, rev/min", in the current language
    std::string powerTitle;   // "Pc, kW"
    std::string torqueTitle;  // "M, kG·cm"
    std::vector<SpindleSample> spindle;
    std::vector<CurvePoint> points;
    Scale speeds;
    Scale powers;
    Scale torques;
};

// The chart's scales from its samples and points, each with at most
// `intervals` intervals.
void scalePowerCurve(PowerCurve& chart, int intervals);

inline constexpr int kSvgCurveIntervals = 8;
inline constexpr int kTextCurveIntervals = 5;
// The most points a chart keeps (the first in row order): enough to show
// the study's spread against the curve, few enough to draw.
inline constexpr std::size_t kMostCurvePoints = 20000;

// The chart as a reporter: the points kept as they are reported (the runner
// is asked to keep them), the best points taken from the outcome, drawn at
// the end as SVG or as text for a terminal.
class PowerCurveReporter : public Reporter {
public:
    enum class Form { Svg, Text };

    PowerCurveReporter(PowerCurve chart, Units units, Output& out, Form form, TerminalSize size);

    bool report(const Chunk& chunk) override;
    bool finish(const StudyOutcome& outcome) override;

private:
    CurvePoint curvePointOf(const PointOutcome& point) const;

    PowerCurve chart_;
    Units units_;
    Output& out_;
    Form form_;
    TerminalSize size_;
};

}  // namespace drill::study
