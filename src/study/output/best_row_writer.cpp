#include "best_row_writer.h"

#include <vector>

#include "row_words.h"

namespace drill::study {

bool BestRowWriter::finish(const StudyOutcome& outcome) {
    const std::vector<PointOutcome> found = outcome.bestPoints();
    if (found.empty()) return true;
    format_.fitTo(found);
    std::string text = format_.header();
    std::uint64_t number = 0;
    for (const BestGroup& group : outcome.groups) {
        // The best column, which only --per gives, says kBestFound; without
        // --per the one group has its point, or there are no rows at all.
        if (group.best) {
            format_.format(text, PointRow{*group.best, kBestFound}, number++);
        } else {
            const std::string_view why = group.anyWithinLimits ? kNoneWithoutWarnings : kNoneWithinLimits;
            format_.format(text, NoBestRow{group.inputs, per_, why}, number++);
        }
    }
    text += format_.footer();
    return out_.write(text);
}

}  // namespace drill::study
