// The rows of a study that asks for its best point: nothing while the study
// runs, then the best point's row alone, with the header and footer of its
// kind of rows; nothing at all when no point is within the limits.
//
// With groups (--per), one row for each group in the order of its first
// point: its best point's row, the best column saying kBestFound, or
// kBestAtRangeEnd where the point lies at the end of its range; or, for a
// group with no point to recommend, a row of the values the group's points
// all share whose best column says why (kNoneWithinLimits,
// kNoneWithoutWarnings) and what ruled most of its points out.  Nothing at
// all when no group has a best point.
#pragma once

#include "output.h"
#include "reporter.h"
#include "row_format.h"

namespace drill::study {

class BestRowWriter : public Reporter {
public:
    BestRowWriter(RowFormat& format, Output& out) : format_(format), out_(out) {}

    bool report(const Chunk& chunk) override {
        (void)chunk;
        return true;
    }
    bool finish(const StudyOutcome& outcome) override;

private:
    RowFormat& format_;
    Output& out_;
};

}  // namespace drill::study
