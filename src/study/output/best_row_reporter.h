// The rows of a study that asks for its best point: nothing while the study
// runs, then the best point's row alone, with the header and footer of its
// kind of rows; nothing at all when no point is within the limits.
//
// With groups (--per), one row for each group in the order of its first
// point: its best point's row, the best column saying "found"; or, for a
// group with no point to recommend, a row of the values the group shares
// whose best column says why ("none within the limits", "none without
// warnings").  Nothing at all when no group has a best point.
#pragma once

#include <vector>

#include "row_reporter.h"

namespace drill::study {

class BestRowReporter : public Reporter {
public:
    BestRowReporter(RowReporter& rows, std::vector<Column> per) : rows_(rows), per_(std::move(per)) {}

    bool report(const Chunk& chunk) override;
    bool finish(const StudyOutcome& outcome) override;

private:
    RowReporter& rows_;
    std::vector<Column> per_;
};

}  // namespace drill::study
