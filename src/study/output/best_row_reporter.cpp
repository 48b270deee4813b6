#include "best_row_reporter.h"

#include <vector>

namespace drill::study {

bool BestRowReporter::report(const Chunk& chunk) {
    (void)chunk;
    return true;
}

bool BestRowReporter::finish(const StudyOutcome& outcome) {
    const std::vector<PointOutcome> found = outcome.bestPoints();
    if (found.empty()) return true;
    rows_.fitTo(found);
    std::string text = rows_.header();
    std::uint64_t row = 0;
    for (const BestGroup& group : outcome.groups) {
        // The best column, which only --per gives, says "found"; without
        // --per the one group has its point, or there are no rows at all.
        if (group.best) {
            rows_.formatNotedRow(text, *group.best, row++, RowReporter::RowNote{"found", nullptr});
            continue;
        }
        // Only the inputs the group shares mean anything in its row.
        PointOutcome shared;
        shared.inputs = group.inputs;
        const char* why = group.anyWithinLimits ? "none without warnings" : "none within the limits";
        rows_.formatNotedRow(text, shared, row++, RowReporter::RowNote{why, &per_});
    }
    text += rows_.footer();
    return rows_.output().write(text);
}

}  // namespace drill::study
