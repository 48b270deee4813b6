#include "range_end_note.h"

#include <algorithm>

#include "row_words.h"

namespace drill::study {

std::string rangeEndNote(const StudyPlan& plan, const StudyOutcome& outcome) {
    const auto& groups = outcome.groups;
    const auto atEnd = static_cast<std::size_t>(
        std::count_if(groups.begin(), groups.end(), [](const BestGroup& g) { return g.atRangeEnd; }));
    if (atEnd == 0) return {};
    const Column c = plan.settings.best->criterion.column;
    const std::string name(symbol(c));
    std::string line = "drillcalc calc: ";
    if (plan.settings.best->per.empty()) {
        std::string value;
        appendValueText(value, inputOf(c, groups.front().best->inputs), c, plan.settings.units);
        const std::string_view units = unit(c, plan.settings.units);
        line += "the best " + name + ", " + value + (units.empty() ? "" : " ") + std::string(units) +
                ", is the end of its range and meets no limit there";
    } else {
        line += std::to_string(atEnd) + (atEnd == 1 ? " group" : " groups") + " of " + std::to_string(groups.size()) +
                (atEnd == 1 ? " has its" : " have their") + " best " + name +
                " at the end of its range, meeting no limit there (best " + std::string(kBestAtRangeEnd) + ")";
    }
    line += ": the limit lies beyond the range; ";
    line += plan.points.fromFile(static_cast<int>(c)) ? "give " + name + " farther values to find it"
                                                      : "widen " + std::string(optionOf(c)) + " to find it";
    return line + '\n';
}

}  // namespace drill::study
