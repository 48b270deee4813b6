#include "best_row_writer.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "row_words.h"

namespace drill::study {

bool BestRowWriter::finish(const StudyOutcome& outcome) {
    std::vector<const PointOutcome*> found;
    for (const BestGroup& group : outcome.groups) {
        if (group.best) found.push_back(&*group.best);
    }
    if (found.empty()) return true;
    for (const BestGroup& group : outcome.groups) {
        if (group.rounded) found.push_back(&*group.rounded);
    }
    format_.fitTo(found);
    std::vector<std::string_view> words;
    for (const BestGroup& group : outcome.groups) {
        if (!group.best) words.emplace_back(group.whyNone);
    }
    format_.fitBestWords(words);
    std::string text = format_.header();
    std::uint64_t number = 0;
    for (const BestGroup& group : outcome.groups) {
        // The best column, which only --per gives, says kBestFound or
        // kBestAtRangeEnd; without --per the one group has its point, or
        // there are no rows at all.
        if (group.best) {
            format_.format(text, PointRow{*group.best, group.atRangeEnd ? kBestAtRangeEnd : kBestFound}, number++);
            if (group.rounded) {
                format_.format(
                    text, PointRow{*group.rounded, group.roundedSound ? kBestRounded : kBestRoundedUnsound}, number++);
            }
        } else {
            std::array<bool, kInputCount> shares{};
            for (std::size_t i = 0; i < shares.size(); ++i) shares[i] = !group.varies[i];
            format_.format(text, NoBestRow{group.inputs, shares, group.whyNone}, number++);
        }
    }
    text += format_.footer();
    return out_.write(text);
}

}  // namespace drill::study
