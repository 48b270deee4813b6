// The line a study writes on standard error about its best points when
// some lie at the end of the range of the input compared and meet no limit
// there (BestPoints::atRangeEnd): such a point is where the study stopped
// looking, not where a limit is, and the range must be widened to find the
// limit.  The rows say it too (--per: the best column's kBestAtRangeEnd),
// but a study without groups has no best column.
#pragma once

#include <string>

#include "plan.h"
#include "reporter.h"

namespace drill::study {

// The line (with its end), or nothing when no best point is at the end of
// its range.
std::string rangeEndNote(const StudyPlan& plan, const StudyOutcome& outcome);

}  // namespace drill::study
