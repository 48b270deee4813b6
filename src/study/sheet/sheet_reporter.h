// A study's process sheet as a reporter: the one point of a study that
// looks for no best kept as it is reported, the study's chart (when it
// draws one) drawn as SVG alongside, and at the end the sheet gathered and
// written to its output.  A study that looks for its best point and finds
// none writes no sheet, as it writes no rows.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "chart_plan.h"
#include "chart_reporter.h"
#include "output.h"
#include "power_curve.h"
#include "reporter.h"
#include "sheet_gathering.h"

namespace drill::study {

class SheetReporter : public Reporter {
public:
    // `chart`: the study's chart drawn on the sheet, or `spindle`: the
    // spindle's power and torque with the study's points; neither: none.
    // The runner must be asked for the points (StudyReporting::points).
    SheetReporter(SheetSetup setup, std::optional<ChartPlan> chart, std::optional<PowerCurve> spindle, Output& out);

    bool report(const Chunk& chunk) override;
    bool finish(const StudyOutcome& outcome) override;

private:
    SheetSetup setup_;
    std::string chartSvg_;
    std::optional<Output> chartOutput_;  // into chartSvg_
    std::optional<ChartReporter> chart_;
    std::optional<PowerCurveReporter> spindle_;
    std::optional<PointOutcome> onlyPoint_;
    Output& out_;
};

}  // namespace drill::study
