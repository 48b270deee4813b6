// The rows of a study that asks for its best point: nothing while the study
// runs, then the best point's row alone, with the header and footer of its
// kind of rows; nothing at all when no point is within the limits.
#pragma once

#include "row_reporter.h"

namespace drill::study {

class BestRowReporter : public Reporter {
public:
    explicit BestRowReporter(RowReporter& rows) : rows_(rows) {}

    bool report(const Chunk& chunk) override;
    bool finish(const StudyOutcome& outcome) override;

private:
    RowReporter& rows_;
};

}  // namespace drill::study
