// Computing a study: the points on as many threads as asked, handed to the
// reporters in row order whatever the number of threads, and memory
// bounded whatever the number of points (the rows leave as they are done;
// the best point is kept as the best so far).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "best_points.h"
#include "point_calculation.h"
#include "point_limits.h"
#include "point_model.h"
#include "points.h"
#include "reporter.h"
#include "row_formatter.h"
#include "step_rounding.h"

namespace drill::study {

struct StudySettings {
    Units units = Units::Own;
    std::vector<Limit> limits;
    // The best point (of each group) to look for, if any.
    std::optional<BestChoice> best;
    // With the best point by an input: each group's best searched further,
    // between its grid value and the next one, to the last stored value
    // that keeps every limit (without a warning), assuming one crossing.
    bool refine = false;
    // Each group's best (refined) point with these inputs rounded to their
    // machine steps: of the multiples on either side of each, the
    // combination that keeps every limit without a warning and is best by
    // the criterion, recalculated (BestGroup::rounded).
    std::vector<Rounding> rounding;
    // Each point as the next recalculation of one run, starting with the
    // loss coefficient the point before left: one after another, one core.
    bool carryLoss = false;
    int jobs = 1;
    // How many calculations a point's row takes (its own and its samples'),
    // so that the pieces of work handed to the threads stay of one size.
    std::uint64_t calculationsPerPoint = 1;
};

// Where a study's points go: each point's row formed by `rows` (if any) on
// the thread that computed it, and every chunk of rows to each reporter in
// row order on one thread, with the points themselves when `points` (a
// chart keeps them).
struct StudyReporting {
    const RowFormatter* rows = nullptr;
    bool points = false;
    std::vector<Reporter*> reporters;
};

// Computes every point of `points` and hands them to every reporter.
StudyOutcome runStudy(const StudyPoints& points, const StudyReporting& reporting, const StudySettings& settings);

}  // namespace drill::study
