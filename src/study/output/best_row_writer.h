// The rows of a study that asks for its best point: nothing while the study
// runs, then the best point's row alone, with the header and footer of its
// kind of rows; nothing at all when no point is within the limits.
//
// With groups (--per), one row for each group in the order of its first
// point: its best point's row, the best column saying kBestFound; or, for a
// group with no point to recommend, a row of the values the group shares
// whose best column says why (kNoneWithinLimits, kNoneWithoutWarnings).
// Nothing at all when no group has a best point.
#pragma once

#include <vector>

#include "output.h"
#include "reporter.h"
#include "row_format.h"

namespace drill::study {

class BestRowWriter : public Reporter {
public:
    BestRowWriter(RowFormat& format, Output& out, std::vector<Column> per)
        : format_(format), out_(out), per_(std::move(per)) {}

    bool report(const Chunk& chunk) override {
        (void)chunk;
        return true;
    }
    bool finish(const StudyOutcome& outcome) override;

private:
    RowFormat& format_;
    Output& out_;
    std::vector<Column> per_;
};

}  // namespace drill::study
