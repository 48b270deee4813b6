#include "best_row_writer.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "row_words.h"

namespace drill::study {

bool BestRowWriter::finish(const StudyOutcome& outcome) {
    const auto hasBest = [](const BestGroup& g) { return g.best.has_value(); };
    if (std::none_of(outcome.groups.begin(), outcome.groups.end(), hasBest)) return true;
    // What each group without a best point shares, which its row refers
    // to: reserved, so that no row's reference moves.
    std::vector<std::array<bool, kInputCount>> shares;
    shares.reserve(outcome.groups.size());
    std::vector<Row> rows;
    for (const BestGroup& group : outcome.groups) {
        // The best column, which only --per gives, says kBestFound or
        // kBestAtRangeEnd; without --per the one group has its point, or
        // there are no rows at all.
        if (group.best) {
            rows.emplace_back(PointRow{*group.best, group.atRangeEnd ? kBestAtRangeEnd : kBestFound});
            if (group.rounded)
                rows.emplace_back(PointRow{*group.rounded, group.roundedSound ? kBestRounded : kBestRoundedUnsound});
        } else {
            std::array<bool, kInputCount>& shared = shares.emplace_back();
            for (std::size_t i = 0; i < shared.size(); ++i) shared[i] = !group.varies[i];
            rows.emplace_back(NoBestRow{group.inputs, shared, group.whyNone});
        }
    }
    format_.fitTo(rows);
    std::string text = format_.header();
    std::uint64_t number = 0;
    for (const Row& row : rows) format_.format(text, row, number++);
    text += format_.footer();
    return out_.write(text);
}

}  // namespace drill::study
