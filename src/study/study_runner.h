// Computing a study: the points on as many threads as asked, the rows
// written in row order whatever the number of threads, and memory bounded
// whatever the number of points (the rows leave as they are done; the best
// point is kept as the best so far).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "study/columns.h"
#include "study/limits.h"
#include "study/output.h"
#include "study/row_writer.h"
#include "study/study_points.h"

namespace drill::study {

// Receives every computed point, in row order, on the thread that writes
// the rows (a chart collects them so).
class PointSink {
public:
    virtual ~PointSink() = default;
    virtual void take(const PointOutcome& point) = 0;
};

struct StudySettings {
    Units units = Units::Own;
    std::vector<Limit> limits;
    std::optional<BestSpec> best;
    // Each point as the next recalculation of one run, starting with the
    // loss coefficient the point before left: one after another, one core.
    bool carryLoss = false;
    int jobs = 1;
    bool writeRows = true;      // false: nothing is written (a chart takes the points)
    PointSink* sink = nullptr;  // when set, is given every point
};

struct StudyOutcome {
    bool anyFault = false;
    bool writeFailed = false;
    std::optional<PointOutcome> best;  // with a best: the point found within the limits, if any
};

// Computes every point of `points` and writes the rows with `writer` to
// `out` (only the best point's when `settings.best` is set, none unless
// `settings.writeRows`), handing each point to `settings.sink` if given.
StudyOutcome runStudy(const StudyPoints& points, const RowWriter& writer, const StudySettings& settings, Output& out);

// One point's calculation with `calc` carrying the loss coefficient from
// the one before, or as the first calculation of a run.
PointOutcome calculatePoint(const PointInputs& inputs, Calculation& calc);
PointOutcome calculateFirstOfRun(const PointInputs& inputs);

}  // namespace drill::study
