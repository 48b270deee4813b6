/*
 * Turns the groups whose best point lies at the end of its range into one line of advice, or an
 * empty string when there are none. The line has two parts: what was found, as the best value with
 * its unit or, when the study is split by columns, as a count of groups; then how to look farther
 * for the limit.
 */
#include "range_end_note.h"

#include <algorithm>

#include "messages.h"
#include "row_words.h"

namespace drill::study {

std::string rangeEndNote(const StudyPlan& plan, const StudyOutcome& outcome) {
    const auto& groups = outcome.groups;
    const auto atEnd = static_cast<std::size_t>(
        std::count_if(groups.begin(), groups.end(), [](const BestGroup& g) { return g.atRangeEnd; }));
    // This return also keeps a study without groups away from settings.best and groups.front()
    // below.
    if (atEnd == 0) return {};
    const Column c = plan.settings.best->criterion.column;
    const std::string name(symbol(c));
    std::string line = "drillcalc calc: ";
    if (plan.settings.best->per.empty()) {
        // Without per columns all points share one group, so the one counted is the front one.
        std::string value;
        appendValueText(value, inputOf(c, groups.front().best->inputs), c, plan.settings.units);
        const std::string_view units = unitShown(unit(c, plan.settings.units));
        line += formatted(tr("the best {0}, {1}, is the end of its range and meets no limit there"),
                          {name, value + (units.empty() ? "" : " ") + std::string(units)});
    } else {
        // TRANSLATORS: {0} groups of {1} (a count of groups); {3} is the best column's word, as the rows have it.
        line += formatted(atEnd == 1 ? tr("{0} group of {1} has its best {2} at the end of its range, meeting no "
                                          "limit there (best {3})")
                                     : tr("{0} groups of {1} have their best {2} at the end of its range, meeting no "
                                          "limit there (best {3})"),
                          {std::to_string(atEnd), std::to_string(groups.size()), name, kBestAtRangeEnd});
    }
    // Values read from a file have no range option to widen, so the advice is then to add values.
    line += plan.points.fromFile(static_cast<int>(c))
                ? formatted(tr(": the limit lies beyond the range; give {0} farther values to find it"), {name})
                : formatted(tr(": the limit lies beyond the range; widen {0} to find it"), {optionOf(c)});
    return line + '\n';
}

}  // namespace drill::study
